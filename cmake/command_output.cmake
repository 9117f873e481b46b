# Runs a command and writes what it prints to a file, for a build rule (a custom command has no
# portable redirection):
#   cmake -DOUTPUT=out.txt "-DCOMMAND=program;arg1;arg2" -P command_output.cmake
# The file is written whole, and only when the command succeeds.
execute_process(COMMAND ${COMMAND} OUTPUT_FILE "${OUTPUT}.tmp" RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "${COMMAND}: ${_status}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
