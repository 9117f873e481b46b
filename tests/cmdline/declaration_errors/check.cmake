# Compiles one declaration with the project's compiler and checks what happens against the file's
# `// expect:` line:
#
#   // expect: compiles
#   // expect: does not compile, RULE, "COMMAND", "SUBJECT"
#
# A declaration that must not compile fails to, and the compiler's output names the rule (a call of the
# function of that name in cli_parse::cmdline::rules) and shows the command's and the argument's (or
# subcommand's, alias's) names as values, both on one line: clang in the call of the rule, GCC in the
# expression it could not work out. Source lines are not echoed, so a name in the file's own text
# does not count.
#
#   cmake -DCOMPILER=<c++> -DCOMPILER_ID=<GNU|Clang> -DINCLUDE_DIR=<include> -DSOURCE=<file.cpp>
#         -P check.cmake
file(STRINGS ${SOURCE} expect REGEX "^// expect: " LIMIT_COUNT 1)
if(expect MATCHES "^// expect: compiles$")
  set(must_compile TRUE)
elseif(expect MATCHES "^// expect: does not compile, ([a-z_]+), \"([^\"]*)\", \"([^\"]*)\"$")
  set(must_compile FALSE)
  set(rule ${CMAKE_MATCH_1})
  set(command ${CMAKE_MATCH_2})
  set(subject ${CMAKE_MATCH_3})
else()
  message(FATAL_ERROR "${SOURCE}: no `// expect: compiles` or `// expect: does not compile, RULE, \"COMMAND\", \"SUBJECT\"` line")
endif()

set(flags -std=c++20 -fsyntax-only -I${INCLUDE_DIR} -Wall -Wextra -Wpedantic -Wshadow -Wconversion
          -Wsign-conversion -Werror)
if(COMPILER_ID STREQUAL "GNU")
  list(APPEND flags -fno-diagnostics-show-caret -fdiagnostics-color=never)
else()
  list(APPEND flags -fno-caret-diagnostics -fno-color-diagnostics)
endif()
# Plain quotes in GCC's messages.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${COMPILER} ${flags} ${SOURCE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(must_compile)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} should compile, but:\n${output}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} should not compile, but did")
endif()
set(missing "")
if(NOT output MATCHES "[:']${rule}\\(")
  string(APPEND missing "  the rule's name, ${rule}, called\n")
endif()
if(NOT output MATCHES "[^\n]*\"${command}\"[^\n]*\"${subject}\"")
  string(APPEND missing "  the names \"${command}\" and \"${subject}\", as values, on one line\n")
endif()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "${SOURCE} does not compile, as it should, but the compiler's output lacks\n${missing}"
                      "The output:\n${output}")
endif()
