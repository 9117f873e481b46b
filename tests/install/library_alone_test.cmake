# The library alone, as the README's first recipe builds and installs it: the `library` preset (the
# system's compiler, Release, no tests, benchmarks or programs) configured from SOURCE_DIR into
# WORK_DIR/build (its objects are kept for the next run), built, and installed with a plain
# `cmake --install` into WORK_DIR/prefix: the library's files and nothing else, and none of vesk's
# programs built on the way.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DLIBRARIES=a,b -DHEADER_DIRS=a,b -DLIBDIR=... -P library_alone_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
require_variables(SOURCE_DIR WORK_DIR LIBRARIES HEADER_DIRS LIBDIR)
fresh_work_dir(${WORK_DIR})
set(build ${WORK_DIR}/build)
set(prefix ${WORK_DIR}/prefix)

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} --preset library)
run(${CMAKE_COMMAND} --build ${build} --parallel 4)
run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
expect_library_files("${files}" CONFIGS Release)

foreach(program IN ITEMS vesk/vesk vesk/vesk-completions cli_parse/cli_parse src/cli/libcli_parse_cli.a)
  if(EXISTS ${build}/${program})
    message(FATAL_ERROR "the library alone built more than the library: ${build}/${program}")
  endif()
endforeach()
