# The install components of the build tree. Installs each into a scratch prefix of its own:
#   WORK_DIR/prefix       --component Development: the library alone (the prefix the other install
#                         tests build consumers against)
#   WORK_DIR/vesk_prefix  --component vesk: vesk's programs, completion scripts and man pages alone
#   WORK_DIR/all_prefix   a plain install: both, and nothing that neither component has
# and checks what each holds.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DLIBRARIES=a,b -DHEADER_DIRS=a,b -DLIBDIR=... -DVERSION=...
#         [-DCONFIG=...] -P components_test.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
require_variables(BUILD_DIR WORK_DIR LIBRARIES HEADER_DIRS LIBDIR VERSION)
file(REMOVE_RECURSE ${WORK_DIR})

function(install_into prefix out_var)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/${prefix} --config "${CONFIG}" ${ARGN})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/${prefix} ${WORK_DIR}/${prefix}/*)
  list(SORT files)
  set(${out_var} "${files}" PARENT_SCOPE)
endfunction()
install_into(prefix library_files --component Development)
install_into(vesk_prefix vesk_files --component vesk)
install_into(all_prefix all_files)

# --- the library ---

expect_library_files("${library_files}" CONFIGS "${CONFIG}")
set(prefix ${WORK_DIR}/prefix)

# The version macros are the project's version, as version.hpp is written from it.
file(READ ${prefix}/include/cli_parse/version.hpp header)
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
foreach(macro IN ITEMS "MAJOR ${major}" "MINOR ${minor}" "PATCH ${patch}" "STRING \"${VERSION}\"")
  if(NOT header MATCHES "\n#define CLI_PARSE_VERSION_${macro}\n")
    message(FATAL_ERROR "version.hpp does not define CLI_PARSE_VERSION_${macro}:\n${header}")
  endif()
endforeach()

# Nothing but the project's own folder in include/, so that a shared prefix has no clash.
file(GLOB include_entries RELATIVE ${prefix}/include ${prefix}/include/*)
if(NOT include_entries STREQUAL "cli_parse")
  message(FATAL_ERROR "include/ holds more than cli_parse/: ${include_entries}")
endif()

# The project's warning flags, -Werror above all, stay with the project; vesk's grammar is not exported.
file(READ ${prefix}/${LIBDIR}/cmake/cli_parse/cli_parseTargets.cmake targets)
if(targets MATCHES "-W[a-z]")
  message(FATAL_ERROR "the exported targets carry warning flags:\n${targets}")
endif()
if(targets MATCHES "cli_parse::cli[^a-z_]|cli_parse_cli")
  message(FATAL_ERROR "vesk's grammar library is exported:\n${targets}")
endif()

# --- vesk ---

# The programs, and the script of each shell where that shell looks for it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Shells.cmake)
set(vesk_expected bin/vesk bin/vesk-completions)
foreach(shell IN LISTS CLI_PARSE_SHELLS)
  string(REPLACE "@PROGRAM@" vesk file ${CLI_PARSE_SHELL_${shell}_FILE})
  list(APPEND vesk_expected share/${CLI_PARSE_SHELL_${shell}_DIRECTORY}/${file})
endforeach()

foreach(file IN LISTS vesk_files)
  if(NOT file IN_LIST vesk_expected AND NOT file MATCHES "^share/man/man1/vesk(-[a-z0-9-]+)?\\.1$")
    message(FATAL_ERROR "the vesk component installs a file that is not vesk's: ${file}")
  endif()
endforeach()
foreach(file IN LISTS vesk_expected ITEMS share/man/man1/vesk.1 share/man/man1/vesk-live-start.1)
  if(NOT file IN_LIST vesk_files)
    message(FATAL_ERROR "the vesk component does not install ${file}")
  endif()
endforeach()
if("share/man/man1/vesk-signoff.1" IN_LIST vesk_files)
  message(FATAL_ERROR "a hidden command has a man page: share/man/man1/vesk-signoff.1")
endif()
set(vesk_prefix ${WORK_DIR}/vesk_prefix)
execute_process(COMMAND ${vesk_prefix}/bin/vesk-completions bash RESULT_VARIABLE status OUTPUT_VARIABLE out)
file(READ ${vesk_prefix}/share/bash-completion/completions/vesk installed_script)
if(NOT status EQUAL 0 OR NOT out STREQUAL installed_script)
  message(FATAL_ERROR "the installed vesk-completions bash: status ${status}\n${out}")
endif()

# --- a plain install: both components, and nothing of neither (an install rule without a component) ---

set(both ${library_files} ${vesk_files})
list(SORT both)
if(NOT all_files STREQUAL both)
  message(FATAL_ERROR "a plain install is not the two components together:\n${all_files}\nagainst\n${both}")
endif()
