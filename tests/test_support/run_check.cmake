# Runs a program of the build and checks its exit status and that its output holds each given text.
# For checks that a test's COMMAND cannot make on its own (an exit status other than 0, and what was
# printed, at once), and for programs run through the build's emulator (Wine, for the Windows build),
# which a script gets only by being told.
#
#   cmake [-DEMULATOR=<wine>] -DPROGRAM=<file> [-DARGS=<a;b;c>] [-DSTATUS=<n, default 0>]
#         [-DCONTAINS=<text;text>] -P run_check.cmake
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
set(shown "${PROGRAM} ${ARGS}\n--- standard output:\n${out}\n--- standard error:\n${err}")
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, not ${STATUS}: ${shown}")
endif()
foreach(text IN LISTS CONTAINS)
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no '${text}' in what it printed: ${shown}")
  endif()
endforeach()
message("${shown}")
