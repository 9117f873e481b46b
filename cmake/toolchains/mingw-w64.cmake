# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (GCC with POSIX threads, which std::thread
# needs: package g++-mingw-w64-x86-64-posix). The programs are linked statically, C++ runtime and
# threads included, so that they run on a Windows (or under Wine) that has none of MinGW's DLLs; tests
# run under Wine when it is installed (package wine64).
#
#   cmake -S . -B build/windows --toolchain cmake/toolchains/mingw-w64.cmake
#
# or the preset `windows`, which scripts/windows.sh configures, builds and tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw_triple}-windres)

# Libraries and packages of the target only (GoogleTest built for it, for one); programs of the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest and the build's own steps (GoogleTest's listing of tests) run the programs under Wine: in a
# Wine prefix of the build's own (unless WINEPREFIX names one), without Wine's notes on standard error,
# which tests read, and without its offers to install .NET and a browser engine, which no test needs.
find_program(CLI_PARSE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CACHE)
find_program(CLI_PARSE_ENV env NO_CACHE)
if(CLI_PARSE_WINE AND CLI_PARSE_ENV)
  if(DEFINED ENV{WINEPREFIX})
    set(_wine_prefix $ENV{WINEPREFIX})
  else()
    set(_wine_prefix ${CMAKE_BINARY_DIR}/wine)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CLI_PARSE_ENV} WINEPREFIX=${_wine_prefix} WINEDEBUG=-all
                                    WINEDLLOVERRIDES=mscoree,mshtml= ${CLI_PARSE_WINE})
endif()
