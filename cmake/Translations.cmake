# The languages of the window besides English: one Qt Linguist file each,
# translations/taloxedit_<language>.ts, compiled by lrelease at build time and
# embedded in the program as the resources :/i18n/taloxedit_<language>.qm.
# tools/update-translations.sh brings the files up to date with the sources.
file(GLOB TALOX_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/taloxedit_*.ts)
set(TALOX_QM_DIR ${CMAKE_BINARY_DIR}/translations)
set_source_files_properties(${TALOX_TS_FILES} PROPERTIES OUTPUT_LOCATION ${TALOX_QM_DIR})
qt_add_translation(TALOX_QM_FILES ${TALOX_TS_FILES})

set(TALOX_QM_ENTRIES "")
foreach(qm ${TALOX_QM_FILES})
  get_filename_component(qm_name ${qm} NAME)
  string(APPEND TALOX_QM_ENTRIES "    <file alias=\"${qm_name}\">${qm}</file>\n")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/translations/translations.qrc.in
               ${TALOX_QM_DIR}/translations.qrc @ONLY)
qt_add_resources(TRANSLATION_RESOURCES ${TALOX_QM_DIR}/translations.qrc)
set_source_files_properties(${TRANSLATION_RESOURCES} PROPERTIES SKIP_AUTOGEN ON
                            SKIP_UNITY_BUILD_INCLUSION ON)
