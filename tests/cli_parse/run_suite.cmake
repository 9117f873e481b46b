# Runs the conformance executable and insists on both its exit status and its result line: every case
# it lists must have passed, none filtered out. A pass regex alone would let a failing status through.
# EMULATOR, when set, runs it (Wine, for the Windows build).
execute_process(COMMAND ${EMULATOR} "${CLI_PARSE}" --list --format terse RESULT_VARIABLE status OUTPUT_VARIABLE listed)
string(REGEX MATCHALL "[^\n]+: test\n" cases "${listed}")
list(LENGTH cases count)
if(NOT status EQUAL 0 OR count EQUAL 0)
  message(FATAL_ERROR "cli_parse --list exited with ${status} and listed ${count} cases")
endif()

execute_process(COMMAND ${EMULATOR} "${CLI_PARSE}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cli_parse exited with ${status}\n${err}")
endif()
if(NOT out MATCHES "test result: ok\\. ${count} passed; 0 failed; 0 ignored; 0 measured; 0 filtered out;")
  message(FATAL_ERROR "cli_parse did not report its ${count} listed cases passed")
endif()
