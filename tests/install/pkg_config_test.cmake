# The installed library as a project without CMake takes it: examples/consumer's main.cpp compiled and
# linked by the compiler alone with `pkg-config --cflags --libs <module>`, pkg-config looking only in
# the pkg-config folder of the library component that components_test.cmake installed into PREFIX.
# The prefix is not the one the build was configured with, so the file must find it where it is.
#
# The program then runs under valgrind: what is installed must be readable by the system's debugging and
# profiling tools (Debian 12's valgrind 3.19 gives up on a program with debug information it cannot
# read, such as the DWARF 5 that clang 16 writes by default). The consumer's own code has none.
#
# With CONFIG_CONSUMER_DIR, examples/config_consumer is built the same way with cli_parse-config.
#
#   cmake -DPREFIX=... -DLIBDIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DCXX_COMPILER=... -DVERSION=...
#         [-DCONFIG_CONSUMER_DIR=...] [-DCONFIG=...] [-DSANITIZE=...] -P pkg_config_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
require_variables(PREFIX LIBDIR WORK_DIR CONSUMER_DIR CXX_COMPILER VERSION)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# A Debug build installs cli_parse-debug.pc, any other cli_parse.pc.
set(module cli_parse)
if(CONFIG STREQUAL "Debug")
  set(module cli_parse-debug)
endif()
set(pc_dir ${PREFIX}/${LIBDIR}/pkgconfig)

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_PATH PKG_CONFIG_LIBDIR=${pc_dir}
                        pkg-config --modversion ${module}
                OUTPUT_VARIABLE modversion OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT modversion STREQUAL VERSION)
  message(FATAL_ERROR "pkg-config --modversion ${module}: [${modversion}], not ${VERSION}")
endif()

build_with_pkg_config(${pc_dir} ${module} ${WORK_DIR}/greet)
expect_consumer_works(${WORK_DIR}/greet ${VERSION})

# The configuration layer's module, cli_parse-config (with toml++'s, from the system).
if(CONFIG_CONSUMER_DIR)
  string(REPLACE "cli_parse" "cli_parse-config" config_module "${module}")
  build_with_pkg_config(${pc_dir} ${config_module} ${WORK_DIR}/greeter SOURCE ${CONFIG_CONSUMER_DIR}/main.cpp)
  expect_config_consumer_works(${WORK_DIR}/greeter ${WORK_DIR})
endif()

# (A sanitizer's runtime and valgrind do not go together.)
if(NOT SANITIZE)
  find_program(valgrind valgrind NO_CACHE)
  if(NOT valgrind)
    message(FATAL_ERROR "valgrind is not installed (scripts/deps.sh test installs it)")
  endif()
  execute_process(COMMAND ${valgrind} -q --error-exitcode=1 ${WORK_DIR}/greet --times 2 hello world
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "valgrind --error-exitcode=1 greet (built against the installed archives): "
                        "${status}\n${err}")
  endif()
endif()
