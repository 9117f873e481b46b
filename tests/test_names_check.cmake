# Every CTest test of the build has a readable name that is the same on every run: no parameter shown
# as the bytes of an object (which change from run to run), no row known only by its number, no
# blank.
#
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build dir> -P test_names_check.cmake
execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest --show-only failed (${status}):\n${err}")
endif()
string(JSON count LENGTH "${listing}" tests)
math(EXPR last "${count} - 1")
set(unreadable "")
foreach(i RANGE ${last})
  string(JSON name GET "${listing}" tests ${i} name)
  if(name MATCHES "GetParam|byte object|#|/[0-9]+$|[ \t\r\n]")
    string(APPEND unreadable "  ${name}\n")
  endif()
endforeach()
if(NOT unreadable STREQUAL "")
  message(FATAL_ERROR "tests without a readable, stable name (a parameterised row needs a name generator):\n"
                      "${unreadable}")
endif()
