# Compiles one record table with the project's compiler, with a consumer's strict flags, and checks what
# happens against the file's `// expect:` lines:
#
#   // expect: compiles
#   // expect: does not compile
#   // expect line: REGEX          (one or more: each a line of the compiler's output must match)
#
# A table that must not compile fails to, and its message names what is wrong: each REGEX (such as the
# rule's name, the record and the field) must match within one line. Source lines are not echoed, so a
# name in the file's own text does not count.
#
#   cmake -DCOMPILER=<c++> -DCOMPILER_ID=<GNU|Clang> -DINCLUDE_DIR=<include> -DGENERATED_DIR=<build/include>
#         -DSOURCE=<file.cpp> -P check.cmake
file(STRINGS ${SOURCE} expect REGEX "^// expect: " LIMIT_COUNT 1)
file(STRINGS ${SOURCE} lines REGEX "^// expect line: ")
list(TRANSFORM lines REPLACE "^// expect line: " "")
if(expect STREQUAL "// expect: compiles")
  set(must_compile TRUE)
elseif(expect STREQUAL "// expect: does not compile" AND lines)
  set(must_compile FALSE)
else()
  message(FATAL_ERROR "${SOURCE}: no `// expect: compiles`, or `// expect: does not compile` with `// expect line:` lines")
endif()

set(flags -std=c++20 -fsyntax-only -I${INCLUDE_DIR} -I${GENERATED_DIR} -Wall -Wextra -Wpedantic -Wshadow
          -Wconversion -Wsign-conversion -Werror)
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
