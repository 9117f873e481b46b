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
#   // expect first line: REGEX                        (the first line after the include chain)
#   // expect first line: rule RULE in MEMBER          (a record table's: cli_parse::record::rules)
#
# The second names the rule as the record layer gives it, in two parts when it is longer than 34
# characters (split at the last `_` before the 35th), and the field's member ("Install::jobs").
#
#   cmake -DCOMPILER=<c++> -DCOMPILER_ID=<GNU|Clang> -DINCLUDE_DIR=<include> [-DGENERATED_DIR=<build/include>]
#         -DSOURCE=<file.cpp> -P compile_check.cmake
file(STRINGS ${SOURCE} expect REGEX "^// expect: " LIMIT_COUNT 1)
file(STRINGS ${SOURCE} lines REGEX "^// expect line: ")
list(TRANSFORM lines REPLACE "^// expect line: " "")
file(STRINGS ${SOURCE} first_line REGEX "^// expect first line: " LIMIT_COUNT 1)
list(TRANSFORM first_line REPLACE "^// expect first line: " "")
if(first_line MATCHES "^rule ([a-z_]+) in (.+)$")
  set(rule ${CMAKE_MATCH_1})
  set(member ${CMAKE_MATCH_2})
  string(LENGTH "${rule}" length)
  if(length GREATER 34)
    string(SUBSTRING "${rule}" 0 34 head)
    string(FIND "${head}" "_" split REVERSE)
    string(SUBSTRING "${rule}" 0 ${split} part1)
    string(SUBSTRING "${rule}" ${split} -1 part2)
    set(first_line "${member}.*\"${part1}\".*\"${part2}\"")
  else()
    set(first_line "${member}.*\"${rule}\"")
  endif()
endif()
if(expect STREQUAL "// expect: compiles")
  set(must_compile TRUE)
elseif(expect MATCHES "^// expect: does not compile, ([a-z_]+), \"([^\"]*)\", \"([^\"]*)\"$")
  set(must_compile FALSE)
  list(APPEND lines "[:']${CMAKE_MATCH_1}\\(" "\"${CMAKE_MATCH_2}\".*\"${CMAKE_MATCH_3}\"")
elseif(expect STREQUAL "// expect: does not compile" AND (lines OR first_line))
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
if(first_line)
  set(first "")
  foreach(line IN LISTS output_lines)
    if(NOT line MATCHES "^In file included from " AND NOT line MATCHES "^                 from ")
      set(first "${line}")
      break()
    endif()
  endforeach()
  if(NOT first MATCHES "${first_line}")
    message(FATAL_ERROR "${SOURCE} does not compile, as it should, but the first line of the compiler's "
                        "output does not match\n  ${first_line}\nThe output:\n${output}")
  endif()
endif()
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
