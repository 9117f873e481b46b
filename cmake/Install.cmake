# Installation: the public headers, the static libraries, the two executables, and a CMake package so
# that another project can use the grammar:
#
#   find_package(cli_parse REQUIRED)
#   target_link_libraries(app PRIVATE cli_parse::cli)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CLI_PARSE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/cli_parse
    CACHE STRING "Where the cli_parse CMake package files are installed, relative to the prefix")

# The warning flags (and -Werror) are for building this project only: consumers get an empty
# cli_parse::options, which the libraries name in their link interface.
get_target_property(_cli_parse_warning_flags cli_parse_options INTERFACE_COMPILE_OPTIONS)
if(_cli_parse_warning_flags)
  list(TRANSFORM _cli_parse_warning_flags PREPEND "$<BUILD_INTERFACE:")
  list(TRANSFORM _cli_parse_warning_flags APPEND ">")
  set_target_properties(cli_parse_options PROPERTIES INTERFACE_COMPILE_OPTIONS "${_cli_parse_warning_flags}")
endif()

# The headers need C++20 wherever they are included.
target_compile_features(cli_parse_support PUBLIC cxx_std_20)

set_target_properties(cli_parse_options PROPERTIES EXPORT_NAME options)
set_target_properties(cli_parse_support PROPERTIES EXPORT_NAME support)
set_target_properties(cli_parse_cmdline PROPERTIES EXPORT_NAME cmdline)
set_target_properties(cli_parse_cli PROPERTIES EXPORT_NAME cli)

install(TARGETS cli_parse_options cli_parse_support cli_parse_cmdline cli_parse_cli
        EXPORT cli_parseTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS vesk vesk-completions RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The public headers, under a folder of the project's name: #include "cli_parse/cmdline/command.hpp".
foreach(_cli_parse_dir IN ITEMS support cmdline cli)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/cli_parse/${_cli_parse_dir}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/cli_parse
          FILES_MATCHING PATTERN "*.hpp")
endforeach()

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
install(FILES ${PROJECT_BINARY_DIR}/cli_parseConfig.cmake ${PROJECT_BINARY_DIR}/cli_parseConfigVersion.cmake
        DESTINATION ${CLI_PARSE_INSTALL_CMAKEDIR})
