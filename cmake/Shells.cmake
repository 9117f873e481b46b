# The shells the tooling commands write completion scripts for, read from their one table,
# include/cli_parse/cmdline/shells.def (the first line of each row):
#   CLI_PARSE_SHELLS                 their names, in the table's order ("bash;zsh;fish;elvish")
#   CLI_PARSE_SHELL_<name>_ID        the row's `Shell` enumerator ("Bash")
#   CLI_PARSE_SHELL_<name>_FILE      the script's file name, @PROGRAM@ standing for the program
#   CLI_PARSE_SHELL_<name>_DIRECTORY where the shell looks for installed scripts, under share/
# (Also for scripts run with -P, such as tests/install/components_test.cmake.)
set(_cli_parse_shells_def ${CMAKE_CURRENT_LIST_DIR}/../include/cli_parse/cmdline/shells.def)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_cli_parse_shells_def})
endif()
set(_cli_parse_shell_row "^CLI_PARSE_SHELL\\(([A-Za-z]+), ([a-z]+), \"([^\"]*)\", \"([^\"]*)\",")
file(STRINGS ${_cli_parse_shells_def} _cli_parse_shell_rows REGEX "^CLI_PARSE_SHELL\\(")
set(CLI_PARSE_SHELLS "")
foreach(_row IN LISTS _cli_parse_shell_rows)
  if(NOT _row MATCHES "${_cli_parse_shell_row}")
    message(FATAL_ERROR "${_cli_parse_shells_def}: a row's first line must hold its Id, name, file and "
                        "directory: ${_row}")
  endif()
  list(APPEND CLI_PARSE_SHELLS ${CMAKE_MATCH_2})
  set(CLI_PARSE_SHELL_${CMAKE_MATCH_2}_ID ${CMAKE_MATCH_1})
  set(CLI_PARSE_SHELL_${CMAKE_MATCH_2}_FILE ${CMAKE_MATCH_3})
  set(CLI_PARSE_SHELL_${CMAKE_MATCH_2}_DIRECTORY ${CMAKE_MATCH_4})
endforeach()
