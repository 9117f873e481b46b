# Installation: the public headers, the static libraries and a CMake package, so that another project
# can use the grammar, the parser or the harness; and the programs with what a shell and man need.
#
#   find_package(cli_parse 0.1 REQUIRED)
#   target_link_libraries(app PRIVATE cli_parse::cli)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CLI_PARSE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/cli_parse
    CACHE STRING "Where the cli_parse CMake package files are installed, relative to the prefix")

# --- the libraries and their headers ---

set_target_properties(cli_parse_options PROPERTIES EXPORT_NAME options)
set_target_properties(cli_parse_support PROPERTIES EXPORT_NAME support)
set_target_properties(cli_parse_cmdline PROPERTIES EXPORT_NAME cmdline)
set_target_properties(cli_parse_cli PROPERTIES EXPORT_NAME cli)
set_target_properties(cli_parse_harness_options PROPERTIES EXPORT_NAME harness_options)
set_target_properties(cli_parse_harness PROPERTIES EXPORT_NAME harness)

# cli_parse::options holds no flag once installed (they are build-interface only, ProjectOptions.cmake);
# it is exported because the static libraries name it in their link interface.
install(TARGETS cli_parse_options cli_parse_support cli_parse_cmdline cli_parse_cli cli_parse_harness_options
                cli_parse_harness
        EXPORT cli_parseTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The public headers, under a folder of the project's name: #include "cli_parse/cmdline/command.hpp".
foreach(_cli_parse_dir IN ITEMS support cmdline cli harness)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/cli_parse/${_cli_parse_dir}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/cli_parse
          FILES_MATCHING PATTERN "*.hpp")
endforeach()

# --- the CMake package ---

install(EXPORT cli_parseTargets
        NAMESPACE cli_parse::
        DESTINATION ${CLI_PARSE_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/cli_parseConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/cli_parseConfig.cmake
                              INSTALL_DESTINATION ${CLI_PARSE_INSTALL_CMAKEDIR})
# Before 1.0 a minor release may change the interface, so only the same minor version is compatible.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cli_parseConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMinorVersion)
# cli_parse_discover_cases() comes with the package, for any executable built on the harness.
install(FILES ${PROJECT_BINARY_DIR}/cli_parseConfig.cmake ${PROJECT_BINARY_DIR}/cli_parseConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/CliParseDiscoverCases.cmake
        DESTINATION ${CLI_PARSE_INSTALL_CMAKEDIR})

# --- the programs ---

install(TARGETS vesk vesk-completions RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# What the shells and man read, where they look for it. The completion scripts are the files of
# completions/ as they are; the man pages are generated from the declared grammar at build time, by
# running vesk-completions (stale pages of commands that are gone are removed first).
install(FILES ${PROJECT_SOURCE_DIR}/completions/vesk.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vesk)
install(FILES ${PROJECT_SOURCE_DIR}/completions/_vesk DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
install(FILES ${PROJECT_SOURCE_DIR}/completions/vesk.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

set(_vesk_man_dir ${PROJECT_BINARY_DIR}/man/man1)
add_custom_command(
  OUTPUT ${_vesk_man_dir}/vesk.1
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_vesk_man_dir}
  COMMAND vesk-completions man ${_vesk_man_dir}
  DEPENDS vesk-completions
  COMMENT "Writing vesk's man pages"
  VERBATIM)
add_custom_target(vesk-man-pages ALL DEPENDS ${_vesk_man_dir}/vesk.1)
install(DIRECTORY ${_vesk_man_dir}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
