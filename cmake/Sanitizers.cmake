# Sanitizer build: -DTALOX_SANITIZE=ON builds every target (the editor, its
# tools, simulators and tests) with AddressSanitizer and
# UndefinedBehaviorSanitizer. Any undefined behaviour stops the program
# (-fno-sanitize-recover), so a report fails the test that caused it.
#
# With clang the libraries are also instrumented for coverage-guided fuzzing
# and the fuzz targets in tests/fuzz/ are built (libFuzzer ships with clang
# only). Configure with
#   CC=clang CXX=clang++ cmake -S . -B build-asan -DTALOX_SANITIZE=ON
#
# Include this file from the top-level CMakeLists.txt before any target is
# defined: the flags are folder-wide compile and link options.
include_guard(GLOBAL)

option(TALOX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (and the fuzz targets with clang)" OFF)

set(TALOX_FUZZ OFF)
if(TALOX_SANITIZE)
  set(TALOX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                            -fno-omit-frame-pointer)
  add_compile_options(${TALOX_SANITIZER_FLAGS})
  # -O1, as the sanitizers' own documentation advises: the checks see every
  # access as at -O2, the reports' stacks stay whole, and the instrumented
  # build compiles much faster. Options come after the build type's flags,
  # so this one wins.
  add_compile_options(-O1)
  add_link_options(${TALOX_SANITIZER_FLAGS})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # File and line in the reports, at little cost in build time.
    add_compile_options(-gline-tables-only)
    # Coverage counters in every object, so the fuzzers see the code they
    # reach; the fuzzer runtime itself is linked into the fuzz targets only.
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(TALOX_FUZZ ON)
    message(STATUS "Sanitizer build with clang: the fuzz targets are built")
  else()
    add_compile_options(-g1)
    message(WARNING "Sanitizer build with ${CMAKE_CXX_COMPILER_ID}: the fuzz targets need clang "
                    "(configure with CC=clang CXX=clang++) and are not built")
  endif()
endif()
