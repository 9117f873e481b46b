# What the consumer tests share (included by consumer_test.cmake and fetch_content_test.cmake).

# Runs a command; fails with its output unless it exits 0.
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGV " " line)
    message(FATAL_ERROR "failed (${status}): ${line}\n${out}\n${err}")
  endif()
endfunction()

# The compile command of `source` in `build_dir` (from its compile_commands.json).
function(compile_command build_dir source out_var)
  file(READ ${build_dir}/compile_commands.json commands)
  string(JSON count LENGTH "${commands}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    if(file MATCHES "/${source}$")
      string(JSON command GET "${commands}" ${i} command)
      set(${out_var} "${command}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no compile command for ${source} in ${build_dir}")
endfunction()

# The consumer's `source` is compiled with the consumer's own strict flags and none of cli_parse's:
# -Wnon-virtual-dtor is one that only cli_parse uses.
function(expect_own_flags_only build_dir source)
  compile_command(${build_dir} ${source} command)
  if(NOT command MATCHES " -Wsign-conversion " OR NOT command MATCHES " -Werror( |$)")
    message(FATAL_ERROR "${source} is not built with the consumer's strict flags:\n${command}")
  endif()
  if(command MATCHES "-Wnon-virtual-dtor|-Wno-restrict")
    message(FATAL_ERROR "cli_parse's warning flags reach the consumer's ${source}:\n${command}")
  endif()
endfunction()

# vesk-consumer parses a command line into its record, and rejects a wrong one as vesk does.
function(expect_consumer_works consumer)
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
endfunction()

# Starts `build_dir` afresh but for what it compiled: a new cache (so that every option takes the
# default that a first configure gives it), while the objects stay, and the build rebuilds only what
# changed since the last run. Everything else in WORK_DIR goes.
function(fresh_work_dir work_dir)
  file(GLOB entries ${work_dir}/*)
  foreach(entry IN LISTS entries)
    if(NOT IS_DIRECTORY ${entry}/CMakeFiles)
      file(REMOVE_RECURSE ${entry})
    endif()
  endforeach()
  file(GLOB caches ${work_dir}/*/CMakeCache.txt)
  if(caches)
    file(REMOVE ${caches})
  endif()
endfunction()
