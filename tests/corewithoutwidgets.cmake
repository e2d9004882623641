# The core library needs no window: it links no Qt Widgets, and none of its
# files includes a header of Qt Widgets or a file of the window library.
#
#   cmake -DLISTS=<file> -DSOURCE_DIR=<folder> -DWIDGETS_HEADERS=<folder>
#         -P corewithoutwidgets.cmake
#
# Only the files of the source tree are read (not what the build generates).
# LISTS names a file written at configure time with three lines: the core
# library's link libraries, its source files, the window library's source
# files (each a CMake list).
cmake_minimum_required(VERSION 3.16)
if(NOT IS_DIRECTORY "${WIDGETS_HEADERS}")
  message(FATAL_ERROR "Qt Widgets' header folder not found: '${WIDGETS_HEADERS}'")
endif()
file(STRINGS "${LISTS}" lines)
list(GET lines 0 core_links)
list(GET lines 1 core_sources)
list(GET lines 2 window_sources)
string(REPLACE "|" ";" core_links "${core_links}")
string(REPLACE "|" ";" core_sources "${core_sources}")
string(REPLACE "|" ";" window_sources "${window_sources}")

set(problems "")
foreach(library IN LISTS core_links)
  if(library MATCHES "Widgets|PrintSupport")
    string(APPEND problems "the core library links ${library}\n")
  endif()
endforeach()

set(window_names "")
foreach(source IN LISTS window_sources)
  get_filename_component(name "${source}" NAME)
  get_filename_component(folder "${source}" DIRECTORY)
  get_filename_component(folder "${folder}" NAME)
  list(APPEND window_names "${folder}/${name}")
endforeach()

set(checked 0)
foreach(source IN LISTS core_sources)
  string(FIND "${source}" "${SOURCE_DIR}/" at)
  if(NOT at EQUAL 0 OR NOT source MATCHES "\\.(h|cpp)$" OR NOT EXISTS "${source}")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "<(QtWidgets/)?([A-Za-z0-9_]+)>")
      set(header "${CMAKE_MATCH_2}")
      if(CMAKE_MATCH_1 OR EXISTS "${WIDGETS_HEADERS}/${header}")
        string(APPEND problems "${source}: ${line} (a Qt Widgets header)\n")
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      if("${CMAKE_MATCH_1}" IN_LIST window_names)
        string(APPEND problems "${source}: ${line} (a file of the window library)\n")
      endif()
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no core source file found in ${LISTS}")
endif()
if(problems)
  message(FATAL_ERROR "The core library reaches the window:\n${problems}")
endif()
message(STATUS "${checked} core files, none reaches Qt Widgets or the window library")
