# The Debian package of the library: in the build folder, `cpack -G DEB` writes
# libcli-parse-dev_<version>_<architecture>.deb, which holds the Development component alone (headers,
# archives of the folder's configuration, CMake package, pkg-config file) under /usr, and nothing of
# vesk. It depends on toml++'s development package when it holds the configuration layer
# (cli_parse::config, which reads TOML through it); the rest of the archives need only a C++20 compiler
# and its standard library, which a consumer has. Included by Install.cmake, at the top level only.
set(CLI_PARSE_PACKAGE_MAINTAINER "cli_parse developers <cli-parse@example.org>"
    CACHE STRING "The Maintainer field of the Debian package: a name and an address")

set(CPACK_PACKAGE_NAME cli_parse)
set(CPACK_PACKAGE_VENDOR cli_parse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "C++20 command-line parser and case harness (development files)")
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL Development)
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libcli-parse-dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CLI_PARSE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CLI_PARSE_HAS_CONFIG)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libtomlplusplus-dev (>= 3)")
endif()
# The Architecture field is dpkg's own (`dpkg --print-architecture`): the archives are machine code.

# The extended description, in lines of under 80 columns as Debian's tools show them.
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
       "The static libraries and headers of cli_parse: a command-line parser whose\n"
       "commands are declared as constant tables and checked at compile time (help,\n"
       "usage, errors with suggestions, shell completion answers, man pages), a\n"
       "record layer that declares commands from plain structs and parses into them,\n"
       "their vocabulary types, a case harness with its own runner and reports, and\n"
       "a configuration layer that reads a program's settings from TOML files.\n"
       "CMake finds it with find_package(cli_parse), pkg-config as cli_parse (and\n"
       "cli_parse-config for the configuration layer).")

include(CPack)
