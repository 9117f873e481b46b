# Installs the build tree into a scratch prefix, checks what was installed, then configures, builds and
# runs examples/consumer against that prefix alone.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DGENERATOR=... -DCXX_COMPILER=...
#         [-DCONFIG=...] [-DSANITIZE=...] -P consumer_test.cmake

foreach(var IN ITEMS BUILD_DIR WORK_DIR CONSUMER_DIR GENERATOR CXX_COMPILER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(NOT CONFIG)
  set(CONFIG Release)
endif()

set(prefix ${WORK_DIR}/prefix)
set(consumer_build ${WORK_DIR}/consumer)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGV " " line)
    message(FATAL_ERROR "failed (${status}): ${line}\n${out}\n${err}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --config ${CONFIG})

foreach(file IN ITEMS bin/vesk bin/vesk-completions include/cli_parse/support/expected.hpp include/cli_parse/cmdline/command.hpp
                      include/cli_parse/cmdline/completion.hpp include/cli_parse/cli/records.hpp
                      lib/cmake/cli_parse/cli_parseConfig.cmake lib/cmake/cli_parse/cli_parseConfigVersion.cmake
                      lib/cmake/cli_parse/cli_parseTargets.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The project's warning flags, -Werror above all, stay with the project.
file(READ ${prefix}/lib/cmake/cli_parse/cli_parseTargets.cmake targets)
if(targets MATCHES "-W[a-z]")
  message(FATAL_ERROR "the exported targets carry warning flags:\n${targets}")
endif()

set(flags)
if(SANITIZE)
  # Libraries built with sanitizers need their runtimes wherever they are linked.
  list(APPEND flags -DCMAKE_CXX_FLAGS=-fsanitize=${SANITIZE} -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=${SANITIZE})
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${consumer_build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${CONFIG} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF ${flags})
run(${CMAKE_COMMAND} --build ${consumer_build} --config ${CONFIG})

find_program(consumer vesk-consumer PATHS ${consumer_build} ${consumer_build}/${CONFIG} NO_DEFAULT_PATH
             NO_CACHE REQUIRED)

execute_process(COMMAND ${consumer} live start waffle --period 600
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "Live { command: Start { id: \"waffle\", period: Some(600) } }\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected OR NOT err STREQUAL "")
  message(FATAL_ERROR "vesk-consumer live start waffle --period 600: status ${status}\n"
                      "stdout: [${out}]\nexpected: [${expected}]\nstderr: [${err}]")
endif()

execute_process(COMMAND ${consumer} sned RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^error: unrecognized subcommand 'sned'")
  message(FATAL_ERROR "vesk-consumer sned: status ${status}\nstdout: [${out}]\nstderr: [${err}]")
endif()

execute_process(COMMAND ${prefix}/bin/vesk-completions bash RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "\ncomplete -F _vesk 'vesk'\n$")
  message(FATAL_ERROR "the installed vesk-completions bash: status ${status}\n${out}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
