# moc, as AUTOMOC runs it, is given every include folder of the compiler,
# the C++ library's among them, and reads every header it finds there to
# follow its macros: about 750 headers for one test, four fifths of moc's
# time (2.3 s of a test's 2.6 s of code generation here), paid by every
# target in every build, since no cache serves it. Nothing a class of ours
# declares for moc comes from those folders (the compiler's predefined
# macros reach moc through AUTOMOC's own predefinitions file), and moc
# writes the same code without them.
#
# So AUTOMOC runs moc through a small script (generated from
# cmake/moc-without-system-headers.sh.in) that leaves out the compiler's own
# include folders and passes everything else on unchanged.
#
#   talox_moc_without_system_headers(<folder>)
# sets it on every target with AUTOMOC in <folder> and below; call it once,
# at the end of the top-level CMakeLists.txt, when every target exists.
include_guard(GLOBAL)

option(TALOX_MOC_WITHOUT_SYSTEM_HEADERS
       "Run moc without the compiler's own include folders (quicker, same output)" ON)

function(_talox_targets_below folder out)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    _talox_targets_below("${subfolder}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(talox_moc_without_system_headers folder)
  if(NOT TALOX_MOC_WITHOUT_SYSTEM_HEADERS)
    return()
  endif()
  get_target_property(TALOX_REAL_MOC Qt${TALOX_QT_MAJOR}::moc LOCATION)
  if(NOT CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    return()
  endif()
  # One shell pattern per folder left out: "-I<folder>", quoted, so that it
  # matches literally.
  set(patterns ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  list(TRANSFORM patterns PREPEND "\"-I")
  list(TRANSFORM patterns APPEND "\"")
  list(JOIN patterns " | " TALOX_MOC_SKIPPED_PATTERNS)
  configure_file("${CMAKE_SOURCE_DIR}/cmake/moc-without-system-headers.sh.in"
                 "${CMAKE_BINARY_DIR}/CMakeFiles/moc-without-system-headers" @ONLY)
  file(COPY "${CMAKE_BINARY_DIR}/CMakeFiles/moc-without-system-headers"
       DESTINATION "${CMAKE_BINARY_DIR}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  set(wrapper "${CMAKE_BINARY_DIR}/moc-without-system-headers")
  _talox_targets_below("${folder}" targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
    endif()
  endforeach()
endfunction()
