# cli_parse taken in by another project with FetchContent, from the clone on disk (no network):
# examples/fetch_content (examples/consumer's greet and examples/pkgtool's pkgtool) builds with its own
# strict warnings, -Werror among them; builds only the
# libraries it links (no program, test or benchmark of ours); gets none of our warning flags, while our
# sources keep theirs without -Werror; has no test of ours in its ctest; and its `cmake --install`
# installs its own program only.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX_COMPILER=... -DVERSION=...
#         -P fetch_content_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
require_variables(SOURCE_DIR WORK_DIR GENERATOR CXX_COMPILER VERSION)

set(build ${WORK_DIR}/build)
fresh_work_dir(${WORK_DIR})

# No build type: the consumer's flags and ours are all there is, and it builds fastest.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/fetch_content -B ${build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    -DFETCHCONTENT_SOURCE_DIR_CLI_PARSE=${SOURCE_DIR} -DFETCHCONTENT_FULLY_DISCONNECTED=ON)
# The archives and programs of an earlier run go, so that what is found below is this build's alone.
file(GLOB_RECURSE earlier LIST_DIRECTORIES false ${build}/_deps/*.a ${build}/greet ${build}/pkgtool)
if(earlier)
  file(REMOVE ${earlier})
endif()
run(${CMAKE_COMMAND} --build ${build})

expect_own_flags_only(${build} consumer/main.cpp)
expect_own_flags_only(${build} pkgtool/main.cpp)
# Our sources are built with our warnings, but a warning there must not break the consumer's build.
compile_command(${build} "src/support/[a-z_]+\\.cpp" ours)
if(NOT ours MATCHES "-Wnon-virtual-dtor" OR ours MATCHES "-Werror")
  message(FATAL_ERROR "cli_parse's own sources are not built with its warnings alone:\n${ours}")
endif()

# The build tree's cli_parse/version.hpp: greet shows the project's version.
expect_consumer_works(${build}/greet ${VERSION})
expect_pkgtool_works(${build}/pkgtool)

# Only what the consumer links was built: the parser, the record layer and their vocabulary types, not
# vesk's grammar.
file(GLOB_RECURSE built_programs LIST_DIRECTORIES false ${build}/_deps/*/vesk ${build}/_deps/*/cli_parse
     ${build}/_deps/*/vesk-completions ${build}/_deps/*/cli_bench ${build}/_deps/*/*_test)
file(GLOB_RECURSE built_libraries LIST_DIRECTORIES false RELATIVE ${build}/_deps ${build}/_deps/*.a)
list(TRANSFORM built_libraries REPLACE ".*/" "")
list(SORT built_libraries)
set(linked libcli_parse_cmdline.a libcli_parse_record.a libcli_parse_support.a)
if(built_programs OR NOT built_libraries STREQUAL linked)
  message(FATAL_ERROR "the consumer's build built more than it links:\n${built_programs}\n${built_libraries}")
endif()

# None of our tests in the consumer's ctest.
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${build} OUTPUT_VARIABLE out)
if(NOT out MATCHES "Total Tests: 0")
  message(FATAL_ERROR "the consumer's ctest holds tests of cli_parse:\n${out}")
endif()

# Its install installs its programs and nothing of ours.
run(${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/prefix)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/prefix ${WORK_DIR}/prefix/*)
list(SORT installed)
if(NOT installed STREQUAL "bin/greet;bin/pkgtool")
  message(FATAL_ERROR "the consumer's install put in more than its programs: ${installed}")
endif()
