# The public key that the editor's update downloads must be signed with.
#
# TALOX_UPDATE_PUBLIC_KEY is the maker's Ed25519 public key as 64 hexadecimal
# characters (the raw 32 bytes; "signfile keygen" prints it). When it is empty,
# this build gets a TEST key pair generated in the build folder with the
# openssl program: the editor then accepts only programs signed with that test
# key, and the tests sign with it (TALOX_TEST_SIGNING_KEY names its PEM file).
#
# Include this file from the top-level CMakeLists.txt after taloxcore is
# defined (when included earlier, the definitions are applied at the end of
# the top-level folder).
include_guard(GLOBAL)

set(TALOX_UPDATE_PUBLIC_KEY "" CACHE STRING
    "Ed25519 public key (64 hex characters) of the update signatures; empty: generate a test key")

set(TALOX_UPDATE_KEY_HEX_LENGTH 64)
set(TALOX_UPDATE_TEST_KEY_FILE "")

if(TALOX_UPDATE_PUBLIC_KEY STREQUAL "")
  find_program(TALOX_OPENSSL_PROGRAM openssl)
  if(NOT TALOX_OPENSSL_PROGRAM)
    message(FATAL_ERROR "TALOX_UPDATE_PUBLIC_KEY is empty and the openssl program is missing: "
                        "set the key or install openssl to generate a test key")
  endif()
  set(TALOX_UPDATE_TEST_KEY_DIR ${CMAKE_BINARY_DIR}/update-test-key)
  set(TALOX_UPDATE_TEST_KEY_FILE ${TALOX_UPDATE_TEST_KEY_DIR}/private.pem)
  set(TALOX_UPDATE_TEST_PUBLIC_DER ${TALOX_UPDATE_TEST_KEY_DIR}/public.der)
  file(MAKE_DIRECTORY ${TALOX_UPDATE_TEST_KEY_DIR})
  # The pair is made once per build folder and kept across configure runs.
  if(NOT EXISTS ${TALOX_UPDATE_TEST_KEY_FILE})
    execute_process(
      COMMAND ${TALOX_OPENSSL_PROGRAM} genpkey -algorithm ed25519 -out ${TALOX_UPDATE_TEST_KEY_FILE}
      RESULT_VARIABLE TALOX_UPDATE_KEY_RESULT
      ERROR_VARIABLE TALOX_UPDATE_KEY_ERROR)
    if(NOT TALOX_UPDATE_KEY_RESULT EQUAL 0)
      message(FATAL_ERROR "Could not generate the test update key: ${TALOX_UPDATE_KEY_ERROR}")
    endif()
  endif()
  execute_process(
    COMMAND ${TALOX_OPENSSL_PROGRAM} pkey -in ${TALOX_UPDATE_TEST_KEY_FILE} -pubout -outform DER
            -out ${TALOX_UPDATE_TEST_PUBLIC_DER}
    RESULT_VARIABLE TALOX_UPDATE_KEY_RESULT
    ERROR_VARIABLE TALOX_UPDATE_KEY_ERROR)
  if(NOT TALOX_UPDATE_KEY_RESULT EQUAL 0)
    message(FATAL_ERROR "Could not read the test update key: ${TALOX_UPDATE_KEY_ERROR}")
  endif()
  # The DER form is a fixed header followed by the 32 raw key bytes.
  file(READ ${TALOX_UPDATE_TEST_PUBLIC_DER} TALOX_UPDATE_DER_HEX HEX)
  string(LENGTH "${TALOX_UPDATE_DER_HEX}" TALOX_UPDATE_DER_HEX_LENGTH)
  if(TALOX_UPDATE_DER_HEX_LENGTH LESS TALOX_UPDATE_KEY_HEX_LENGTH)
    message(FATAL_ERROR "The test update key's public part is too short")
  endif()
  math(EXPR TALOX_UPDATE_KEY_START "${TALOX_UPDATE_DER_HEX_LENGTH} - ${TALOX_UPDATE_KEY_HEX_LENGTH}")
  string(SUBSTRING "${TALOX_UPDATE_DER_HEX}" ${TALOX_UPDATE_KEY_START}
         ${TALOX_UPDATE_KEY_HEX_LENGTH} TALOX_UPDATE_KEY_HEX)
  message(WARNING
    "This build has a TEST update key (TALOX_UPDATE_PUBLIC_KEY is empty): it accepts only "
    "updates signed with ${TALOX_UPDATE_TEST_KEY_FILE}. Set TALOX_UPDATE_PUBLIC_KEY to the "
    "maker's key for a release.")
else()
  if(NOT TALOX_UPDATE_PUBLIC_KEY MATCHES "^[0-9A-Fa-f]+$")
    message(FATAL_ERROR "TALOX_UPDATE_PUBLIC_KEY must be hexadecimal")
  endif()
  string(LENGTH "${TALOX_UPDATE_PUBLIC_KEY}" TALOX_UPDATE_GIVEN_LENGTH)
  if(NOT TALOX_UPDATE_GIVEN_LENGTH EQUAL TALOX_UPDATE_KEY_HEX_LENGTH)
    message(FATAL_ERROR "TALOX_UPDATE_PUBLIC_KEY must be ${TALOX_UPDATE_KEY_HEX_LENGTH} "
                        "hexadecimal characters, not ${TALOX_UPDATE_GIVEN_LENGTH}")
  endif()
  set(TALOX_UPDATE_KEY_HEX "${TALOX_UPDATE_PUBLIC_KEY}")
  message(STATUS "Update signatures are checked with the key ${TALOX_UPDATE_KEY_HEX}")
endif()
string(TOLOWER "${TALOX_UPDATE_KEY_HEX}" TALOX_UPDATE_KEY_HEX)

function(talox_apply_update_key)
  # Only the file that reads the key gets it: every other file compiles alike
  # in any clone (this build's test key is its own), so the compiler cache
  # serves it. The tests that sign with the test key get its path the same
  # way (tests/CMakeLists.txt).
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/firmware/signatureverifier.cpp
               TARGET_DIRECTORY taloxcore APPEND PROPERTY
               COMPILE_DEFINITIONS TALOX_UPDATE_PUBLIC_KEY="${TALOX_UPDATE_KEY_HEX}")
endfunction()

if(TARGET taloxcore)
  talox_apply_update_key()
else()
  cmake_language(DEFER CALL talox_apply_update_key)
endif()
