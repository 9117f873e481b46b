# The installed package as other projects use it, against the library component that
# components_test.cmake installed into PREFIX (nothing else is on the search path):
#   - examples/consumer (a program on the parser), examples/pkgtool (one on the record layer) and, when
#     CONFIG_CONSUMER_DIR and LOGQ_DIR are given, examples/config_consumer (one on the configuration
#     layer) and examples/logq (on both), each
#     with its own strict warnings, -Werror among them, applied to our headers too (they are not taken
#     as system headers here) and none of ours reaching it;
#   - the versions the package answers to (tests/install/version_probe);
#   - tests/harness/sample_cases, a program built on the harness whose cases cli_parse_discover_cases()
#     registers with CTest: each case a test of its own, under any name.
#
#   cmake -DPREFIX=... -DWORK_DIR=... -DCONSUMER_DIR=... -DPKGTOOL_DIR=... [-DLOGQ_DIR=...] -DSAMPLE_DIR=... -DPROBE_DIR=...
#         -DGENERATOR=... -DCXX_COMPILER=... -DVERSION=... [-DCONFIG=...] [-DSANITIZE=...] -P consumer_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
require_variables(PREFIX WORK_DIR CONSUMER_DIR PKGTOOL_DIR SAMPLE_DIR PROBE_DIR GENERATOR CXX_COMPILER VERSION)
if(NOT CONFIG)
  set(CONFIG Release)
endif()
fresh_work_dir(${WORK_DIR})

set(flags -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${CONFIG}
          -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
          -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
          # Our headers get the consumer's warnings, as they would from a source tree.
          -DCMAKE_NO_SYSTEM_FROM_IMPORTED=ON)
if(SANITIZE)
  # Libraries built with sanitizers need their runtimes wherever they are linked.
  list(APPEND flags -DCMAKE_CXX_FLAGS=-fsanitize=${SANITIZE} -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=${SANITIZE})
endif()

# --- examples/consumer ---

set(consumer_build ${WORK_DIR}/consumer)
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${consumer_build} ${flags})
run(${CMAKE_COMMAND} --build ${consumer_build} --config ${CONFIG})
expect_package_from(${consumer_build} ${PREFIX})
expect_own_flags_only(${consumer_build} main.cpp)
find_program(consumer greet PATHS ${consumer_build} ${consumer_build}/${CONFIG} NO_DEFAULT_PATH NO_CACHE REQUIRED)
expect_consumer_works(${consumer} ${VERSION})

# --- examples/config_consumer: the configuration layer, as a component ---

if(CONFIG_CONSUMER_DIR)
  set(config_build ${WORK_DIR}/config_consumer)
  run(${CMAKE_COMMAND} -S ${CONFIG_CONSUMER_DIR} -B ${config_build} ${flags})
  run(${CMAKE_COMMAND} --build ${config_build} --config ${CONFIG})
  expect_package_from(${config_build} ${PREFIX})
  expect_own_flags_only(${config_build} main.cpp)
  find_program(greeter greeter PATHS ${config_build} ${config_build}/${CONFIG} NO_DEFAULT_PATH NO_CACHE REQUIRED)
  expect_config_consumer_works(${greeter} ${config_build})
endif()

# --- examples/pkgtool ---

set(pkgtool_build ${WORK_DIR}/pkgtool)
run(${CMAKE_COMMAND} -S ${PKGTOOL_DIR} -B ${pkgtool_build} ${flags})
run(${CMAKE_COMMAND} --build ${pkgtool_build} --config ${CONFIG})
expect_package_from(${pkgtool_build} ${PREFIX})
expect_own_flags_only(${pkgtool_build} main.cpp)
find_program(pkgtool pkgtool PATHS ${pkgtool_build} ${pkgtool_build}/${CONFIG} NO_DEFAULT_PATH NO_CACHE REQUIRED)
expect_pkgtool_works(${pkgtool})

# --- examples/logq ---

if(LOGQ_DIR)
  set(logq_build ${WORK_DIR}/logq)
  run(${CMAKE_COMMAND} -S ${LOGQ_DIR} -B ${logq_build} ${flags})
  run(${CMAKE_COMMAND} --build ${logq_build} --config ${CONFIG})
  expect_package_from(${logq_build} ${PREFIX})
  expect_own_flags_only(${logq_build} main.cpp)
  find_program(logq logq PATHS ${logq_build} ${logq_build}/${CONFIG} NO_DEFAULT_PATH NO_CACHE REQUIRED)
  expect_logq_works(${logq})
endif()

# --- the versions it answers to ---

# Before 1.0 the same minor version (0.2 and 0.2.0 for 0.2.0, not 0.1 nor 0.3); from 1.0 on the same
# major version (1.2 for 1.3.0); never a later version than the one installed, nor another major one.
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
math(EXPR next_minor "${minor} + 1")
math(EXPR next_patch "${patch} + 1")
math(EXPR next_major "${major} + 1")
set(requests ${major}.${minor} ${major}.${minor}.${patch} ${major}.${minor}.${next_patch} ${major}.${next_minor}
             ${next_major}.0)
string(CONCAT expected "${major}.${minor} found\n" "${major}.${minor}.${patch} found\n"
              "${major}.${minor}.${next_patch} not found\n" "${major}.${next_minor} not found\n"
              "${next_major}.0 not found\n")
if(minor GREATER 0)
  math(EXPR previous_minor "${minor} - 1")
  list(APPEND requests ${major}.${previous_minor})
  if(major EQUAL 0)
    string(APPEND expected "${major}.${previous_minor} not found\n")
  else()
    string(APPEND expected "${major}.${previous_minor} found\n")
  endif()
endif()
set(probe_build ${WORK_DIR}/version_probe)
list(JOIN requests "," requests)
run(${CMAKE_COMMAND} -S ${PROBE_DIR} -B ${probe_build} ${flags} -DREQUESTS=${requests})
file(READ ${probe_build}/found.txt found)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "find_package(cli_parse <version>) with cli_parse ${VERSION} installed:\n${found}"
                      "expected:\n${expected}")
endif()

# --- a program built on the harness, its cases registered one by one ---

set(sample_build ${WORK_DIR}/sample)
run(${CMAKE_COMMAND} -S ${SAMPLE_DIR} -B ${sample_build} ${flags})
run(${CMAKE_COMMAND} --build ${sample_build} --config ${CONFIG})
expect_own_flags_only(${sample_build} sample_cases.cpp)

# Every case is a test, named as the case is (the prefix before it), whatever the name holds. The
# second registration gives every run `--skip passes`; the third lists the cases when ctest starts.
# (Names are kept a line each: some of them would not survive as CMake list items.)
string(CONCAT names "-starts with a dash\nbrackets ]=] ]==] [[x]] and a ;semicolon\n"
       "cost \${x} \$ENV{HOME} back\\slash \"quoted\"\nfails_comparing\nfails_throwing\nignored\npasses\n"
       "passes_writing\nxml <&>'\n")
set(expected "")
set(expected_disabled "")
foreach(set_prefix IN ITEMS sample. skipping. listed_before_tests.)
  string(REGEX REPLACE "([^\n]*)\n" "${set_prefix}\\1\n" with_prefix "${names}")
  string(APPEND expected "${with_prefix}")
  string(APPEND expected_disabled "${set_prefix}ignored\n")
endforeach()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --show-only=json-v1 -C ${CONFIG} WORKING_DIRECTORY ${sample_build}
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest --show-only failed (${status}):\n${err}")
endif()
string(JSON count LENGTH "${listing}" tests)
set(found "")
set(disabled "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${listing}" tests ${i} name)
  string(APPEND found "${name}\n")
  string(JSON property_count LENGTH "${listing}" tests ${i} properties)
  math(EXPR last_property "${property_count} - 1")
  foreach(j RANGE ${last_property})
    string(JSON property GET "${listing}" tests ${i} properties ${j} name)
    string(JSON value GET "${listing}" tests ${i} properties ${j} value)
    if(property STREQUAL "DISABLED" AND value)
      string(APPEND disabled "${name}\n")
    endif()
  endforeach()
endforeach()
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "the sample's tests are\n${found}\nnot\n${expected}")
endif()
if(NOT disabled STREQUAL expected_disabled)
  message(FATAL_ERROR "disabled tests:\n${disabled}\nnot\n${expected_disabled}")
endif()

# ctest: the passing cases pass, each failing case fails on its own, and a test whose name no longer
# selects a case (here: skipped by its extra arguments) fails instead of passing with nothing run.
function(ctest_run expected_status)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -C ${CONFIG} --output-on-failure ${ARGN}
                  WORKING_DIRECTORY ${sample_build} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected_status STREQUAL "pass" AND NOT status EQUAL 0 OR expected_status STREQUAL "fail" AND status EQUAL 0)
    message(FATAL_ERROR "ctest ${ARGN}: expected to ${expected_status}, exit status ${status}\n${out}\n${err}")
  endif()
  set(ctest_out "${out}" PARENT_SCOPE)
endfunction()

ctest_run(pass -E "fails_|skipping\\.passes$")
if(NOT ctest_out MATCHES "100% tests passed, 0 tests failed out of 17\n"
   OR NOT ctest_out MATCHES "sample\\.ignored \\(Disabled\\)")
  message(FATAL_ERROR "the passing cases did not all pass (17 run, 3 disabled):\n${ctest_out}")
endif()
ctest_run(fail -R "^sample\\.fails_comparing$")
if(NOT ctest_out MATCHES "0% tests passed, 1 tests failed out of 1\n"
   OR NOT ctest_out MATCHES "sample_cases\\.cpp:17:[0-9]+:\nassertion `left == right` failed")
  message(FATAL_ERROR "sample.fails_comparing did not fail with its message:\n${ctest_out}")
endif()
ctest_run(fail -R "^skipping\\.passes$")
if(NOT ctest_out MATCHES "0% tests passed, 1 tests failed out of 1\n")
  message(FATAL_ERROR "a test whose case is skipped did not fail:\n${ctest_out}")
endif()
