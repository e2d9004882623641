# The editor as a desktop application: its version for the command line,
# install rules for the program, its desktop integration and the
# controller's device rules, and the Debian package (cmake/Package.cmake).
include(GNUInstallDirs)

set(TALOX_APP_ID "example.talox_controllers.TALOXEdit" CACHE STRING
    "Desktop application id (reverse domain of the maker): desktop entry, icon and metainfo names")
set(TALOX_RELEASE_DATE "2026-12-15" CACHE STRING
    "Release date of this version (metainfo and man page)")
# Relative to the install prefix: udev reads /usr/lib/udev/rules.d (the
# package) and /usr/local/lib/udev/rules.d (an install to /usr/local).
set(TALOX_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING
    "Folder of the controller's udev rules, relative to the install prefix or absolute")
set(TALOX_UDEV_RULES_FILE 70-taloxedit.rules)
if(IS_ABSOLUTE "${TALOX_UDEV_RULES_DIR}")
  set(TALOX_UDEV_RULES_PATH "${TALOX_UDEV_RULES_DIR}/${TALOX_UDEV_RULES_FILE}")
else()
  set(TALOX_UDEV_RULES_PATH "${CMAKE_INSTALL_PREFIX}/${TALOX_UDEV_RULES_DIR}/${TALOX_UDEV_RULES_FILE}")
endif()

target_compile_definitions(taloxui PUBLIC TALOX_VERSION="${PROJECT_VERSION}")
target_compile_definitions(TALOXEdit PRIVATE TALOX_APP_ID="${TALOX_APP_ID}")

# Files made from the templates in packaging/linux and from the artwork.
set(TALOX_PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging/linux)
set(TALOX_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(${TALOX_PACKAGING_SOURCE}/taloxedit.desktop.in
               ${TALOX_PACKAGING_DIR}/${TALOX_APP_ID}.desktop @ONLY)
configure_file(${TALOX_PACKAGING_SOURCE}/taloxedit.metainfo.xml.in
               ${TALOX_PACKAGING_DIR}/${TALOX_APP_ID}.metainfo.xml @ONLY)
configure_file(${TALOX_PACKAGING_SOURCE}/TALOXEdit.1.in ${TALOX_PACKAGING_DIR}/TALOXEdit.1 @ONLY)

set(TALOX_ICON_DIR ${TALOX_PACKAGING_DIR}/icons)
add_custom_command(
  OUTPUT ${TALOX_ICON_DIR}/hicolor/scalable/apps/${TALOX_APP_ID}.svg
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:makeart> --icons ${TALOX_ICON_DIR} ${TALOX_APP_ID}
  DEPENDS makeart
  COMMENT "Drawing the desktop icons")
# The man page compressed without a time stamp, so that it is the same on
# every build.
add_custom_command(
  OUTPUT ${TALOX_PACKAGING_DIR}/TALOXEdit.1.gz
  COMMAND gzip -9nkf ${TALOX_PACKAGING_DIR}/TALOXEdit.1
  DEPENDS ${TALOX_PACKAGING_DIR}/TALOXEdit.1
  COMMENT "Compressing the man page")
add_custom_target(desktop_files ALL
  DEPENDS ${TALOX_ICON_DIR}/hicolor/scalable/apps/${TALOX_APP_ID}.svg
          ${TALOX_PACKAGING_DIR}/TALOXEdit.1.gz)

install(TARGETS TALOXEdit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TALOX_PACKAGING_DIR}/${TALOX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TALOX_PACKAGING_DIR}/${TALOX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TALOX_PACKAGING_SOURCE}/taloxedit-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${TALOX_APP_ID}.xml)
install(DIRECTORY ${TALOX_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${TALOX_PACKAGING_DIR}/TALOXEdit.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TALOX_PACKAGING_SOURCE}/${TALOX_UDEV_RULES_FILE}
        DESTINATION ${TALOX_UDEV_RULES_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
