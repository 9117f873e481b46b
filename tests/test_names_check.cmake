# Every CTest test of the build has a readable name that is the same on every run: no parameter shown
# as the bytes of an object (which change from run to run), no row known only by its number, no
# blank.
#
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build dir> -P test_names_check.cmake
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${status}):\n${err}")
endif()
# One "  Test  #N: NAME" line per test.
string(REGEX MATCHALL "\n +Test +#[0-9]+: [^\n]*" lines "${listing}")
list(LENGTH lines count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N listed no test:\n${listing}")
endif()
set(unreadable "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n +Test +#[0-9]+: " "" name "${line}")
  if(name MATCHES "GetParam|byte object|#|/[0-9]+$|[ \t\r]")
    string(APPEND unreadable "  ${name}\n")
  endif()
endforeach()
if(NOT unreadable STREQUAL "")
  message(FATAL_ERROR "tests without a readable, stable name (a parameterised row needs a name generator):\n"
                      "${unreadable}")
endif()
