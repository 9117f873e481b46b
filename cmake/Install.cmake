# Installation, in two components:
#   Development  the library (CLI_PARSE_LIBRARY_TARGETS): its public headers, static archives, the CMake
#                package and the pkg-config file; `cmake --install <build> --component Development`,
#                and the Debian package libcli-parse-dev (cmake/Package.cmake)
#   vesk         vesk's programs, their completion scripts and man pages (not in a build of the library
#                alone, CLI_PARSE_BUILD_PROGRAMS=OFF: the `library` preset)
# A plain `cmake --install <build>` installs both. vesk's grammar library and its headers (src/cli) are
# installed by neither: the programs have the grammar linked in.
#
#   find_package(cli_parse 0.2 REQUIRED)
#   target_link_libraries(app PRIVATE cli_parse::cmdline)   # or cli_parse::record, cli_parse::harness
#   find_package(cli_parse 0.2 REQUIRED COMPONENTS config)  # the configuration layer, with toml++
#   target_link_libraries(app PRIVATE cli_parse::config)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CLI_PARSE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/cli_parse
    CACHE STRING "Where the cli_parse CMake package files are installed, relative to the prefix")

# --- the library: archives and headers ---

# cli_parse::options holds no flag once installed (they are build-interface only, ProjectOptions.cmake);
# it is exported because the static libraries name it in their link interface.
set_target_properties(cli_parse_options PROPERTIES EXPORT_NAME options)
install(TARGETS cli_parse_options ${CLI_PARSE_LIBRARY_TARGETS}
        EXPORT cli_parseTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The public headers, under a folder of the project's name: #include "cli_parse/cmdline/command.hpp".
foreach(_cli_parse_dir IN LISTS CLI_PARSE_LIBRARY_HEADER_DIRS)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/cli_parse/${_cli_parse_dir}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/cli_parse COMPONENT Development
          FILES_MATCHING PATTERN "*.hpp" PATTERN "*.def")
endforeach()
# The umbrella headers beside them: #include "cli_parse/cmdline.hpp", "cli_parse/record.hpp".
file(GLOB _cli_parse_umbrellas ${PROJECT_SOURCE_DIR}/include/cli_parse/*.hpp)
install(FILES ${_cli_parse_umbrellas} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/cli_parse COMPONENT Development)
install(FILES ${CLI_PARSE_VERSION_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/cli_parse COMPONENT Development)

# --- the CMake package ---

# One cli_parseTargets-<config>.cmake per configuration installed, so that a Debug and a Release build
# installed into one prefix are both found, each by a consumer built in that configuration.
install(EXPORT cli_parseTargets
        NAMESPACE cli_parse::
        DESTINATION ${CLI_PARSE_INSTALL_CMAKEDIR}
        COMPONENT Development)

set(CLI_PARSE_EXPORTED_LIBRARIES "")
foreach(_cli_parse_target IN LISTS CLI_PARSE_LIBRARY_TARGETS)
  get_target_property(_cli_parse_name ${_cli_parse_target} EXPORT_NAME)
  list(APPEND CLI_PARSE_EXPORTED_LIBRARIES cli_parse::${_cli_parse_name})
endforeach()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/cli_parseConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/cli_parseConfig.cmake
                              INSTALL_DESTINATION ${CLI_PARSE_INSTALL_CMAKEDIR})

# What a version promises. While the major version is 0 a minor release may break the interface (0.2
# renamed every namespace of 0.1), so only the same minor version is compatible: 0.2.x satisfies
# find_package(cli_parse 0.2), never 0.1 or 0.3. From 1.0 on only a major release may break it, so any
# later release of the same major version is compatible.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(_cli_parse_compatibility SameMinorVersion)
else()
  set(_cli_parse_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cli_parseConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY ${_cli_parse_compatibility})
# cli_parse_discover_cases() comes with the package, for any executable built on the harness.
install(FILES ${PROJECT_BINARY_DIR}/cli_parseConfig.cmake ${PROJECT_BINARY_DIR}/cli_parseConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/CliParseDiscoverCases.cmake
        DESTINATION ${CLI_PARSE_INSTALL_CMAKEDIR}
        COMPONENT Development)

# --- the pkg-config file ---

# For projects built without CMake: `pkg-config --cflags --libs cli_parse`. pkg-config knows no
# configurations, so cli_parse.pc names the archives of any configuration but Debug, and a Debug build
# installs cli_parse-debug.pc, naming its "d" archives: both can stand in one prefix. The prefix is
# worked out from where the file is (${pcfiledir}), so that a prefix moved as a whole (a Debian package
# unpacked under another root) still works; folders given as absolute paths stay as they are.
set(_cli_parse_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(_cli_parse_pc_prefix ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH _cli_parse_up /prefix/${_cli_parse_pc_dir} /prefix)
  string(REGEX REPLACE "/$" "" _cli_parse_up "${_cli_parse_up}")
  set(_cli_parse_pc_prefix "\${pcfiledir}/${_cli_parse_up}")
endif()
foreach(_cli_parse_dir IN ITEMS INCLUDEDIR LIBDIR)
  if(IS_ABSOLUTE ${CMAKE_INSTALL_${_cli_parse_dir}})
    set(_cli_parse_pc_${_cli_parse_dir} ${CMAKE_INSTALL_${_cli_parse_dir}})
  else()
    set(_cli_parse_pc_${_cli_parse_dir} "\${prefix}/${CMAKE_INSTALL_${_cli_parse_dir}}")
  endif()
endforeach()
# The archives in link order (each before the ones it uses), then what the harness's threads need.
set(_cli_parse_pc_libs "")
set(_cli_parse_link_order ${CLI_PARSE_LIBRARY_TARGETS})
list(REVERSE _cli_parse_link_order)
# (The configuration layer has a file of its own, below: a consumer of the parser needs no toml++.)
list(REMOVE_ITEM _cli_parse_link_order cli_parse_config)
foreach(_cli_parse_target IN LISTS _cli_parse_link_order)
  string(APPEND _cli_parse_pc_libs " -l$<TARGET_LINKER_FILE_BASE_NAME:${_cli_parse_target}>")
endforeach()
set(_cli_parse_pc_name "$<IF:$<CONFIG:Debug>,cli_parse-debug,cli_parse>.pc")
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/pkgconfig/$<CONFIG>/${_cli_parse_pc_name}
     CONTENT "# cli_parse $<CONFIG>: the command-line parser, its record layer, their vocabulary types and the case harness.
# C++20 is the consumer's to ask for (-std=c++20 or later): Cflags holds only where the headers are.
prefix=${_cli_parse_pc_prefix}
includedir=${_cli_parse_pc_INCLUDEDIR}
libdir=${_cli_parse_pc_LIBDIR}

Name: cli_parse
Description: C++20 command-line parser and case harness (static libraries)
Version: ${PROJECT_VERSION}
Cflags: -I\${includedir}
Libs: -L\${libdir}${_cli_parse_pc_libs} -pthread
")
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/$<CONFIG>/${_cli_parse_pc_name}
        DESTINATION ${_cli_parse_pc_dir}
        COMPONENT Development)

# The configuration layer as a module of its own, cli_parse-config (cli_parse-config-debug), which
# requires the parser's module and toml++'s: `pkg-config --cflags --libs cli_parse-config`.
if(CLI_PARSE_HAS_CONFIG)
  set(_cli_parse_config_pc_name "$<IF:$<CONFIG:Debug>,cli_parse-config-debug,cli_parse-config>.pc")
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/pkgconfig/$<CONFIG>/${_cli_parse_config_pc_name}
       CONTENT "# cli_parse's configuration layer $<CONFIG>: a program's settings from TOML files, read by its declaration.
prefix=${_cli_parse_pc_prefix}
includedir=${_cli_parse_pc_INCLUDEDIR}
libdir=${_cli_parse_pc_LIBDIR}

Name: cli_parse-config
Description: cli_parse's configuration layer: values from TOML files (static library)
Version: ${PROJECT_VERSION}
Requires: $<IF:$<CONFIG:Debug>,cli_parse-debug,cli_parse> = ${PROJECT_VERSION}, tomlplusplus >= 3
Cflags: -I\${includedir}
Libs: -L\${libdir} -l$<TARGET_LINKER_FILE_BASE_NAME:cli_parse_config>
")
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/$<CONFIG>/${_cli_parse_config_pc_name}
          DESTINATION ${_cli_parse_pc_dir}
          COMPONENT Development)
endif()

# --- vesk's programs ---

if(CLI_PARSE_BUILD_PROGRAMS)
  install(TARGETS vesk vesk-completions RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT vesk)

  # What the shells and man read, where they look for it, generated from the declared grammar at build
  # time by running vesk-completions: the completion script of each shell of the table (the library's
  # templates, for vesk; cmake/Shells.cmake), and the man pages (stale pages of commands that are gone are
  # removed first).
  include(${PROJECT_SOURCE_DIR}/cmake/Shells.cmake)
  set(_vesk_script_dir ${PROJECT_BINARY_DIR}/completions)
  set(_vesk_scripts)
  foreach(_shell IN LISTS CLI_PARSE_SHELLS)
    string(REPLACE "@PROGRAM@" vesk _file ${CLI_PARSE_SHELL_${_shell}_FILE})
    add_custom_command(
      OUTPUT ${_vesk_script_dir}/${_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_vesk_script_dir}
      COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_vesk_script_dir}/${_file} "-DCOMMAND=$<TARGET_FILE:vesk-completions>;${_shell}"
              -P ${PROJECT_SOURCE_DIR}/cmake/command_output.cmake
      DEPENDS vesk-completions ${PROJECT_SOURCE_DIR}/cmake/command_output.cmake
      COMMENT "Writing vesk's ${_shell} completion script"
      VERBATIM)
    list(APPEND _vesk_scripts ${_vesk_script_dir}/${_file})
    install(FILES ${_vesk_script_dir}/${_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/${CLI_PARSE_SHELL_${_shell}_DIRECTORY}
            COMPONENT vesk)
  endforeach()
  add_custom_target(vesk-completion-scripts ALL DEPENDS ${_vesk_scripts})

  set(_vesk_man_dir ${PROJECT_BINARY_DIR}/man/man1)
  add_custom_command(
    OUTPUT ${_vesk_man_dir}/vesk.1
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${_vesk_man_dir}
    COMMAND vesk-completions man ${_vesk_man_dir}
    DEPENDS vesk-completions
    COMMENT "Writing vesk's man pages"
    VERBATIM)
  add_custom_target(vesk-man-pages ALL DEPENDS ${_vesk_man_dir}/vesk.1)
  install(DIRECTORY ${_vesk_man_dir}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT vesk)
endif()

# --- the Debian package of the library ---

# Packaging is the top-level project's: taken in by another project, cli_parse leaves CPack to it.
if(PROJECT_IS_TOP_LEVEL)
  include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
endif()
