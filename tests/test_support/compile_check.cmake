# Compiles one source file with the project's compiler, with a consumer's strict flags, and checks what
# happens against the file's `// expect:` lines: declarations and record tables that must compile, and
# those that must not, with what the compiler's message must name.
#
#   // expect: compiles
#   // expect: does not compile
#   // expect line: REGEX                              (one or more: each must match within one line)
#   // expect: does not compile, RULE, "COMMAND", "SUBJECT"
#
# The last form is the parser's rules' (cli_parse::cmdline::rules): the rule's function is called
# (`RULE(`) and the command's and the argument's (or subcommand's, alias's) names show as values, both
# on one line: clang in the call of the rule, GCC in the expression it could not work out. Source
# lines are not echoed, so a name in the file's own text does not count.
#
#   cmake -DCOMPILER=<c++> -DCOMPILER_ID=<GNU|Clang> -DINCLUDE_DIR=<include> [-DGENERATED_DIR=<build/include>]
#         -DSOURCE=<file.cpp> -P compile_check.cmake
file(STRINGS ${SOURCE} expect REGEX "^// expect: " LIMIT_COUNT 1)
file(STRINGS ${SOURCE} lines REGEX "^// expect line: ")
list(TRANSFORM lines REPLACE "^// expect line: " "")
if(expect STREQUAL "// expect: compiles")
  set(must_compile TRUE)
elseif(expect MATCHES "^// expect: does not compile, ([a-z_]+), \"([^\"]*)\", \"([^\"]*)\"$")
  set(must_compile FALSE)
  list(APPEND lines "[:']${CMAKE_MATCH_1}\\(" "\"${CMAKE_MATCH_2}\".*\"${CMAKE_MATCH_3}\"")
elseif(expect STREQUAL "// expect: does not compile" AND lines)
  set(must_compile FALSE)
else()
  message(FATAL_ERROR "${SOURCE}: no `// expect: compiles`, `// expect: does not compile, RULE, \"COMMAND\", "
                      "\"SUBJECT\"`, or `// expect: does not compile` with `// expect line:` lines")
endif()

set(flags -std=c++20 -fsyntax-only -I${INCLUDE_DIR} -Wall -Wextra -Wpedantic -Wshadow -Wconversion
          -Wsign-conversion -Werror)
if(GENERATED_DIR)
  list(APPEND flags -I${GENERATED_DIR})
endif()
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
string(REPLACE ";" "\\;" output_lines "${output}")
string(REPLACE "\n" ";" output_lines "${output_lines}")
foreach(regex IN LISTS lines)
  set(found FALSE)
  foreach(line IN LISTS output_lines)
    if(line MATCHES "${regex}")
      set(found TRUE)
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${SOURCE} does not compile, as it should, but no line of the compiler's output "
                        "matches\n  ${regex}\nThe output:\n${output}")
  endif()
endforeach()
