# Runs PROGRAM and compares what it prints with the committed FILE (shown as SHOWN); a difference fails
# with the diff and the command that regenerates the file. SCRATCH holds the output for the diff.
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE now ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}\n${err}")
endif()
file(READ "${FILE}" held)
if(NOT now STREQUAL held)
  file(WRITE "${SCRATCH}" "${now}")
  execute_process(COMMAND diff -u "${FILE}" "${SCRATCH}" OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "${SHOWN} is not what the code gives now:\n${diff}\n"
                      "If the change is intended, regenerate it with scripts/regen-goldens.sh and review the diff.")
endif()
