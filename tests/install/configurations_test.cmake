# A Debug and a Release build of the library installed side by side into one prefix, each picked by a
# consumer built in that configuration. The library is built from SOURCE_DIR with Ninja Multi-Config
# (its libraries only, in both configurations; the objects are kept for the next run) and both are
# installed (--component Development) into WORK_DIR/prefix; examples/consumer is then configured
# with Ninja Multi-Config against that prefix, built and run in Debug and in Release, and each
# configuration's link command must name that configuration's archives: Debug the "d" ones, Release
# and RelWithDebInfo (which the package lacks, so it takes a release-like one) the others. The
# pkg-config files of both stand side by side too.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DLIBRARIES=a,b -DHEADER_DIRS=a,b -DLIBDIR=... -DCXX_COMPILER=...
#         -DMAKE_PROGRAM=<ninja> -DVERSION=... -P configurations_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
require_variables(SOURCE_DIR WORK_DIR LIBRARIES HEADER_DIRS LIBDIR CXX_COMPILER MAKE_PROGRAM VERSION)
fresh_work_dir(${WORK_DIR})
string(REPLACE "," ";" libraries "${LIBRARIES}")
set(prefix ${WORK_DIR}/prefix)
# Ninja Multi-Config's configurations are Debug, Release and RelWithDebInfo.
set(multi_config -G "Ninja Multi-Config" -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})

# --- the library, in both configurations, into one prefix ---

set(library_build ${WORK_DIR}/library)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${library_build} ${multi_config} -DCLI_PARSE_BUILD_TESTS=OFF
    -DCLI_PARSE_BUILD_BENCH=OFF -DCLI_PARSE_INSTALL=ON)
foreach(config IN ITEMS Debug Release)
  run(${CMAKE_COMMAND} --build ${library_build} --config ${config} --target ${libraries})
  run(${CMAKE_COMMAND} --install ${library_build} --config ${config} --component Development --prefix ${prefix})
endforeach()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
expect_library_files("${files}" CONFIGS Debug Release)

# pkg-config: cli_parse for the Release archives, cli_parse-debug for the Debug ones.
foreach(module_and_postfix IN ITEMS "cli_parse|" "cli_parse-debug|d")
  string(REPLACE "|" ";" module_and_postfix "${module_and_postfix}")
  list(GET module_and_postfix 0 module)
  list(GET module_and_postfix 1 postfix)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_PATH
                          PKG_CONFIG_LIBDIR=${prefix}/${LIBDIR}/pkgconfig pkg-config --libs ${module}
                  RESULT_VARIABLE status OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(expected "")
  list(REVERSE libraries)
  foreach(library IN LISTS libraries)
    # (The configuration layer is a module of its own, cli_parse-config.)
    if(NOT library STREQUAL "cli_parse_config")
      string(APPEND expected " -l${library}${postfix}")
    endif()
  endforeach()
  list(REVERSE libraries)
  if(NOT status EQUAL 0 OR NOT libs MATCHES "^-L[^ ]+${expected} -pthread$")
    message(FATAL_ERROR "pkg-config --libs ${module}: [${libs}], expected -L<libdir>${expected} -pthread")
  endif()
  # The configuration layer's module names its own archive of the configuration, before the parser's.
  if("cli_parse_config" IN_LIST libraries)
    string(REPLACE "cli_parse" "cli_parse-config" config_module "${module}")
    execute_process(COMMAND pkg-config --variable=pcfiledir tomlplusplus OUTPUT_VARIABLE toml_dir
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_PATH
                            PKG_CONFIG_LIBDIR=${prefix}/${LIBDIR}/pkgconfig:${toml_dir} pkg-config --libs ${config_module}
                    RESULT_VARIABLE status OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT libs MATCHES "-lcli_parse_config${postfix} .*-lcli_parse_cmdline${postfix} .*-ltomlplusplus")
      message(FATAL_ERROR "pkg-config --libs ${config_module}: [${libs}]")
    endif()
  endif()
endforeach()

# --- a consumer in each configuration ---

set(consumer_build ${WORK_DIR}/consumer)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${consumer_build} ${multi_config}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
expect_package_from(${consumer_build} ${prefix})
string(REGEX REPLACE "[][.*+?^$()|\\]" "\\\\\\0" prefix_pattern "${prefix}")
foreach(config_and_postfix IN ITEMS "Debug|d" "Release|" "RelWithDebInfo|")
  string(REPLACE "|" ";" config_and_postfix "${config_and_postfix}")
  list(GET config_and_postfix 0 config)
  list(GET config_and_postfix 1 postfix)
  # The command that links greet in this configuration, from the build file of that configuration.
  execute_process(COMMAND ${MAKE_PROGRAM} -C ${consumer_build} -f build-${config}.ninja -t commands greet
                  RESULT_VARIABLE status OUTPUT_VARIABLE commands)
  string(REGEX MATCH "[^\n]* -o [^\n]*greet[^\n]*\n$" link "${commands}")
  if(NOT status EQUAL 0 OR NOT link)
    message(FATAL_ERROR "no link command of greet in ${config}:\n${commands}")
  endif()
  # greet links cli_parse::cmdline, which uses cli_parse::support.
  set(other_postfix d)
  if(postfix STREQUAL "d")
    set(other_postfix "")
  endif()
  foreach(library IN ITEMS cli_parse_cmdline cli_parse_support)
    if(NOT link MATCHES " ${prefix_pattern}/${LIBDIR}/lib${library}${postfix}\\.a( |$)"
       OR link MATCHES "/lib${library}${other_postfix}\\.a( |$)")
      message(FATAL_ERROR "greet in ${config} does not link lib${library}${postfix}.a alone:\n${link}")
    endif()
  endforeach()
  if(NOT config STREQUAL "RelWithDebInfo")
    run(${CMAKE_COMMAND} --build ${consumer_build} --config ${config})
    expect_consumer_works(${consumer_build}/${config}/greet ${VERSION})
  endif()
endforeach()
