# Compiler settings shared by every target of the project. Each of our targets links this privately;
# the flags sit inside $<BUILD_INTERFACE:...>, so even the installed package's (empty)
# cli_parse::options carries none of them, and no consumer's target ever sees one.
add_library(cli_parse_options INTERFACE)
add_library(cli_parse::options ALIAS cli_parse_options)

set(_cli_parse_warnings -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor)
# GCC 12 at -O3 reports `"x" + std::string&&` as an overlapping memcpy (GCC bug 105329, fixed in 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND _cli_parse_warnings -Wno-restrict)
endif()
if(CLI_PARSE_WERROR)
  list(APPEND _cli_parse_warnings -Werror)
endif()
target_compile_options(cli_parse_options INTERFACE "$<BUILD_INTERFACE:${_cli_parse_warnings}>")

# Debug information, where a configuration has it (-g), in DWARF 4 from clang, whose default (DWARF 5)
# the tools of Debian 12 cannot all read: valgrind 3.19 gives up on any program that links archives
# with it. GCC 12's DWARF 5 they read. The flag never turns debug information on by itself.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(cli_parse_options INTERFACE "$<BUILD_INTERFACE:-fdebug-default-version=4>")
endif()

if(CLI_PARSE_SANITIZE)
  set(_sanitize_flags -fsanitize=${CLI_PARSE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  # Sanitizers apply to everything that is linked together, dependencies included.
  add_compile_options(${_sanitize_flags})
  add_link_options(${_sanitize_flags})
endif()

# Link settings of the programs a user runs (cli_parse, vesk, vesk-completions). vesk starts on every
# hook call, so its start-up is most of its cost: with the C++ runtime linked in, the loader neither
# maps libstdc++ nor binds its symbols, and only the parts the program uses come along. Sanitizer
# builds keep the shared runtime, which their own runtimes expect.
add_library(cli_parse_executable_options INTERFACE)
add_library(cli_parse::executable_options ALIAS cli_parse_executable_options)
target_link_libraries(cli_parse_executable_options INTERFACE cli_parse_options)
if(CLI_PARSE_STATIC_RUNTIME AND NOT CLI_PARSE_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_link_options(cli_parse_executable_options INTERFACE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
endif()
# Each function and datum of our own code in a section of its own, so that the programs' --gc-sections
# drops what they never call (cli_parse, for one, never completes a command line): a smaller program
# maps fewer pages when it runs.
if(NOT CLI_PARSE_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(cli_parse_options INTERFACE "$<BUILD_INTERFACE:-ffunction-sections;-fdata-sections>")
endif()
