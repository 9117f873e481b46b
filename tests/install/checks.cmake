# What the install tests share (included by each *_test.cmake here).

# Runs a command; fails with its output unless it exits 0.
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGV " " line)
    message(FATAL_ERROR "failed (${status}): ${line}\n${out}\n${err}")
  endif()
endfunction()

# Fails unless each of the named variables is set (the -D arguments a script needs).
function(require_variables)
  foreach(var IN LISTS ARGV)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${var} is not set")
    endif()
  endforeach()
endfunction()

# The compile command of `source` in `build_dir` (from its compile_commands.json).
function(compile_command build_dir source out_var)
  file(READ ${build_dir}/compile_commands.json commands)
  string(JSON count LENGTH "${commands}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    if(file MATCHES "/${source}$")
      string(JSON command GET "${commands}" ${i} command)
      set(${out_var} "${command}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no compile command for ${source} in ${build_dir}")
endfunction()

# The consumer's `source` is compiled with the consumer's own strict flags and none of cli_parse's:
# -Wnon-virtual-dtor is one that only cli_parse uses.
function(expect_own_flags_only build_dir source)
  compile_command(${build_dir} ${source} command)
  if(NOT command MATCHES " -Wsign-conversion " OR NOT command MATCHES " -Werror( |$)")
    message(FATAL_ERROR "${source} is not built with the consumer's strict flags:\n${command}")
  endif()
  if(command MATCHES "-Wnon-virtual-dtor|-Wno-restrict")
    message(FATAL_ERROR "cli_parse's warning flags reach the consumer's ${source}:\n${command}")
  endif()
endfunction()

# The strict flags examples/consumer/CMakeLists.txt gives the consumer, for a build without CMake.
set(consumer_flags -std=c++20 -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)

# expect_output(<program> STATUS <n> STDOUT <text> | STDOUT_MATCHES <regex> [STDERR_MATCHES <regex>]
#               ARGS <words>...)
# Runs the program; its status and standard output must be as given, its standard error empty unless
# STDERR_MATCHES says what it holds.
function(expect_output program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "STATUS;STDOUT;STDOUT_MATCHES;STDERR_MATCHES" "ARGS")
  execute_process(COMMAND ${program} ${arg_ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(ok TRUE)
  if(NOT status STREQUAL arg_STATUS)
    set(ok FALSE)
  elseif(DEFINED arg_STDOUT AND NOT out STREQUAL arg_STDOUT)
    set(ok FALSE)
  elseif(DEFINED arg_STDOUT_MATCHES AND NOT out MATCHES "${arg_STDOUT_MATCHES}")
    set(ok FALSE)
  elseif(DEFINED arg_STDERR_MATCHES AND NOT err MATCHES "${arg_STDERR_MATCHES}")
    set(ok FALSE)
  elseif(NOT DEFINED arg_STDERR_MATCHES AND NOT err STREQUAL "")
    set(ok FALSE)
  endif()
  if(NOT ok)
    list(JOIN arg_ARGS " " words)
    message(FATAL_ERROR "${program} ${words}: status ${status} (expected ${arg_STATUS})\n"
                        "stdout: [${out}]\nstderr: [${err}]")
  endif()
endfunction()

# examples/consumer's program (greet) parses its command line with cli_parse's parser: what it parsed,
# escaped where it shows a word; help and the version (which names the version of the cli_parse
# headers it was built with, `version`) on standard output with 0; errors on standard error with 2;
# its completion script and answers (the library's templates and tooling commands, linked in).
function(expect_consumer_works program version)
  string(ASCII 27 escape)
  expect_output(${program} STATUS 0 ARGS --times 2 hello world --from me
                STDOUT "verbose: false\ntimes: 2\ncommand: hello\nname: 'world'\nfrom: 'me'\n")
  expect_output(${program} STATUS 0 ARGS -v hello "a${escape}[31mb"
                STDOUT "verbose: true\ntimes: 1\ncommand: hello\nname: 'a\\u{1b}[31mb'\nfrom: none\n")
  expect_output(${program} STATUS 0 ARGS --version STDOUT "greet 1.0.0 (cli_parse ${version})\n")
  expect_output(${program} STATUS 0 ARGS --help
                STDOUT_MATCHES "^Greets someone[^\n]*\n\nUsage: greet \\[OPTIONS\\] \\[COMMAND\\]\n.*  hello  ")
  expect_output(${program} STATUS 2 ARGS gret STDOUT "" STDERR_MATCHES "^error: unrecognized subcommand 'gret'")
  expect_output(${program} STATUS 2 ARGS --times x hello STDOUT ""
                STDERR_MATCHES "^error: invalid value 'x' for '--times <N>'[^\n]*\n\nUsage: greet ")
  expect_output(${program} STATUS 0 ARGS __generate bash STDOUT_MATCHES "\ncomplete -F _greet greet\n$")
  expect_output(${program} STATUS 0 ARGS __completeNoDesc greet h STDOUT "hello\nhelp\n:36\n")
endfunction()

# examples/pkgtool's program, declared from plain structs with the record layer: the record a command
# line becomes, as one line, global options after the subcommand; its version and help on standard
# output with 0; a conflict on standard error with 2.
function(expect_pkgtool_works program)
  expect_output(${program} STATUS 0 ARGS search vim -v
                STDOUT "Options { verbose: true, color: auto, command: Search { term: \"vim\", limit: None } }\n")
  expect_output(${program} STATUS 0 ARGS install a --tag x b --jobs 2 --color never
                STDOUT "Options { verbose: false, color: never, command: Install { packages: [\"a\", \"b\"], prefix: None, dry_run: false, jobs: 2, tags: [\"x\"] } }\n")
  expect_output(${program} STATUS 0 ARGS --version STDOUT "pkgtool 0.1.0\n")
  expect_output(${program} STATUS 0 ARGS --help
                STDOUT_MATCHES "^A small package manager\n\nUsage: pkgtool \\[OPTIONS\\] <COMMAND>\n.*  install  ")
  expect_output(${program} STATUS 2 ARGS remove vim --keep-config --purge STDOUT ""
                STDERR_MATCHES "^error: the argument '--purge' cannot be used with '--keep-config'\n")
endfunction()

# examples/logq's program, the second declared from plain structs: the record a command line becomes
# (a counted global option after the subcommand, a file that exists), its version on standard output
# with 0, a conflict between global options on standard error with 2.
function(expect_logq_works program)
  expect_output(${program} STATUS 0 ARGS tail ${CMAKE_CURRENT_FUNCTION_LIST_FILE} -vv --retry
                STDOUT_MATCHES "^Options { verbose: 2, quiet: false, color: auto, [^\n]*command: Tail { file: \"[^\"]*checks.cmake\", lines: 10, [^\n]*retry: true, retry_delay: None } }\n$")
  expect_output(${program} STATUS 0 ARGS --version STDOUT "logq 0.1.0\n")
  expect_output(${program} STATUS 2 ARGS -q tail ${CMAKE_CURRENT_FUNCTION_LIST_FILE} -v STDOUT ""
                STDERR_MATCHES "^error: the argument '--verbose' cannot be used with '--quiet'\n")
endfunction()

# The installed files of the library alone, as paths relative to `root` (a prefix, or a package's
# root with "usr/" before them), for the configurations CONFIGS installed into it: the headers of
# HEADER_DIRS, version.hpp and the umbrella headers under include/cli_parse/, the archives of LIBRARIES (Debug's with their
# "d"), the CMake package and the pkg-config file of each configuration under LIBDIR; and nothing else:
# no file of vesk's, nor its grammar's library or headers.
#   expect_library_files(<files> ROOT <text before each path> CONFIGS <configs>...)
# Needs LIBRARIES, HEADER_DIRS (comma-separated) and LIBDIR.
function(expect_library_files files)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT" "CONFIGS")
  string(REPLACE "," ";" libraries "${LIBRARIES}")
  string(REPLACE "," ";" header_dirs "${HEADER_DIRS}")
  set(root "${arg_ROOT}")
  set(cmake_dir "${root}${LIBDIR}/cmake/cli_parse")
  # the umbrella headers that the guide and the README include
  set(required ${root}include/cli_parse/version.hpp ${root}include/cli_parse/cmdline.hpp
               ${root}include/cli_parse/record.hpp ${cmake_dir}/cli_parseConfig.cmake
               ${cmake_dir}/cli_parseConfigVersion.cmake ${cmake_dir}/cli_parseTargets.cmake
               ${cmake_dir}/CliParseDiscoverCases.cmake)
  foreach(config IN LISTS arg_CONFIGS)
    string(TOLOWER "${config}" lower)
    set(postfix "")
    set(pc cli_parse.pc)
    if(config STREQUAL "Debug")
      set(postfix d)
      set(pc cli_parse-debug.pc)
    endif()
    if(config STREQUAL "")
      set(lower noconfig)
    endif()
    list(APPEND required ${cmake_dir}/cli_parseTargets-${lower}.cmake ${root}${LIBDIR}/pkgconfig/${pc})
    # The configuration layer's module, when the library has it.
    if("cli_parse_config" IN_LIST libraries)
      string(REPLACE "cli_parse" "cli_parse-config" config_pc "${pc}")
      list(APPEND required ${root}${LIBDIR}/pkgconfig/${config_pc})
    endif()
    foreach(library IN LISTS libraries)
      list(APPEND required ${root}${LIBDIR}/lib${library}${postfix}.a)
    endforeach()
  endforeach()
  foreach(file IN LISTS required)
    if(NOT file IN_LIST files)
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()
  foreach(dir IN LISTS header_dirs)
    if(NOT files MATCHES "(^|;)${root}include/cli_parse/${dir}/[a-z_]+\\.hpp(;|$)")
      message(FATAL_ERROR "no header of cli_parse/${dir} is installed")
    endif()
  endforeach()
  list(JOIN header_dirs "|" header_alternatives)
  foreach(file IN LISTS files)
    if(file MATCHES "vesk|/cli_parse/cli/|cli_parse_cli")
      message(FATAL_ERROR "a file of vesk's is among the library's: ${file}")
    endif()
    if(NOT file IN_LIST required AND NOT file MATCHES "^${root}include/cli_parse/(${header_alternatives})/.+\\.(hpp|def)$")
      message(FATAL_ERROR "a file that is not the library's is among the library's: ${file}")
    endif()
  endforeach()
endfunction()

# Where find_package found cli_parse for the project in `build_dir`; fails unless it is under `root`
# (so that no other cli_parse, one installed on the system say, was taken instead).
function(expect_package_from build_dir root)
  file(STRINGS ${build_dir}/CMakeCache.txt dir REGEX "^cli_parse_DIR:")
  string(REGEX REPLACE "^[^=]*=" "" dir "${dir}")
  file(REAL_PATH "${root}" real_root)
  file(REAL_PATH "${dir}" real_dir)
  string(FIND "${real_dir}/" "${real_root}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "cli_parse was found in ${dir}, not under ${root}")
  endif()
endfunction()

# Builds examples/consumer's main.cpp into `program` with no build system: the compiler, the consumer's
# strict flags and what `pkg-config --cflags --libs <module>` gives, pkg-config looking in `pc_dir`
# alone. Needs CXX_COMPILER, CONSUMER_DIR; SANITIZE when the archives were built with sanitizers.
function(build_with_pkg_config pc_dir module program)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "SOURCE" "")
  set(source ${CONSUMER_DIR}/main.cpp)
  if(arg_SOURCE)
    set(source ${arg_SOURCE})
  endif()
  # The modules a module requires from outside the library (toml++'s, for cli_parse-config) are found
  # where the system keeps them, after the library's folder.
  set(system_dirs "")
  if(module MATCHES "^cli_parse-config")
    execute_process(COMMAND pkg-config --variable=pcfiledir tomlplusplus OUTPUT_VARIABLE system_dirs
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(system_dirs ":${system_dirs}")
  endif()
  set(pkg_config ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_PATH --unset=PKG_CONFIG_SYSROOT_DIR
                 PKG_CONFIG_LIBDIR=${pc_dir}${system_dirs} pkg-config)
  execute_process(COMMAND ${pkg_config} --cflags --libs ${module}
                  RESULT_VARIABLE status OUTPUT_VARIABLE flags ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config --cflags --libs ${module} (in ${pc_dir}) failed (${status}):\n${err}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(sanitize "")
  if(SANITIZE)
    set(sanitize -fsanitize=${SANITIZE})
  endif()
  run(${CXX_COMPILER} ${consumer_flags} ${sanitize} ${source} ${flags} -o ${program})
endfunction()

# Starts `build_dir` afresh but for what it compiled: a new cache (so that every option takes the
# default that a first configure gives it), while the objects stay, and the build rebuilds only what
# changed since the last run. Everything else in WORK_DIR goes.
function(fresh_work_dir work_dir)
  file(GLOB entries ${work_dir}/*)
  foreach(entry IN LISTS entries)
    if(NOT IS_DIRECTORY ${entry}/CMakeFiles)
      file(REMOVE_RECURSE ${entry})
    endif()
  endforeach()
  file(GLOB caches ${work_dir}/*/CMakeCache.txt)
  if(caches)
    file(REMOVE ${caches})
  endif()
endfunction()

# examples/config_consumer, built as `program`, reads a file of settings it is given and says where
# each value came from.
function(expect_config_consumer_works program work_dir)
  set(file ${work_dir}/greeter.toml)
  file(WRITE ${file} "name = \"file\"\n[twice]\nsep = \" & \"\n")
  execute_process(COMMAND ${program} --config ${file} twice RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "hello, file & hello, file (name from ${file}:1:8)\n")
    message(FATAL_ERROR "${program} --config ${file} twice: status ${status}\n${out}${err}")
  endif()
  execute_process(COMMAND ${program} --config ${work_dir}/missing.toml RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "^error: cannot read the file of settings '[^']*missing.toml': ")
    message(FATAL_ERROR "${program} --config missing.toml: status ${status}\n${out}${err}")
  endif()
endfunction()
