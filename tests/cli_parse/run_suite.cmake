# Runs the conformance executable and insists on both its exit status and its result line; a pass
# regex alone would let a failing status through.
execute_process(COMMAND "${CLI_PARSE}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cli_parse exited with ${status}\n${err}")
endif()
if(NOT out MATCHES "test result: ok\\. 43 passed; 0 failed; 0 ignored; 0 measured; 0 filtered out;")
  message(FATAL_ERROR "cli_parse did not report 43 passed cases")
endif()
