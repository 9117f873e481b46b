# Runs the commands of a console block from the documentation and compares what each prints with what
# the block shows (tests/docs/extract_examples.py wrote it out):
#   cmake -DCONSOLE=<file> -DPROGRAM_DIR=<dir holding the program> [-DWORKING_DIR=<dir>] -P run_console.cmake
# A command is "$ [NAME=value...] program args...", its arguments split as a POSIX shell splits them
# (quotes, backslashes). It runs with the environment cleared of COLUMNS, NO_COLOR and CLICOLOR_FORCE
# but for what the command sets, its standard output and error read together; "[exit N]" after its
# output is the status it must end with (0 otherwise).
foreach(var IN ITEMS CONSOLE PROGRAM_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

# The commands run in WORKING_DIR when it is given (the files a page's programs read).
set(run_dir ${CMAKE_CURRENT_BINARY_DIR})
if(WORKING_DIR)
  set(run_dir ${WORKING_DIR})
endif()
file(READ ${CONSOLE} text)
string(REPLACE ";" "\\;" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(failures "")
function(run_one command expected)
  separate_arguments(words UNIX_COMMAND "${command}")
  set(environment "")
  while(words)
    list(GET words 0 first)
    if(NOT first MATCHES "^[A-Z_][A-Z0-9_]*=")
      break()
    endif()
    list(APPEND environment "${first}")
    list(REMOVE_AT words 0)
  endwhile()
  list(POP_FRONT words program)
  set(status 0)
  if(expected MATCHES "\\[exit ([0-9]+)\\]\n$")
    set(status ${CMAKE_MATCH_1})
    string(REGEX REPLACE "\\[exit [0-9]+\\]\n$" "" expected "${expected}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=COLUMNS --unset=NO_COLOR --unset=CLICOLOR_FORCE ${environment}
            ${PROGRAM_DIR}/${program} ${words}
    WORKING_DIRECTORY ${run_dir}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
  if(NOT output STREQUAL expected OR NOT result EQUAL status)
    set(failures "${failures}\n--- $ ${command}\nexpected (status ${status}):\n${expected}\ngot (status ${result}):\n${output}"
        PARENT_SCOPE)
  endif()
endfunction()

set(command "")
set(expected "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\$ (.*)$")
    if(command)
      run_one("${command}" "${expected}")
    endif()
    set(command "${CMAKE_MATCH_1}")
    set(expected "")
  elseif(command)
    string(APPEND expected "${line}\n")
  endif()
endforeach()
# The block's last line break is not output.
string(REGEX REPLACE "\n$" "" expected "${expected}")
if(command)
  run_one("${command}" "${expected}")
endif()
if(failures)
  message(FATAL_ERROR "the documentation shows other output than the program gives:${failures}")
endif()
