#!/usr/bin/env bash
# Installs the Debian packages that a command needs, skipping what is present.
#
# Usage: scripts/deps.sh GROUP...
#   suite   configuring the default preset and building cli_parse (scripts/cli_parse.sh)
#   test    the suite, plus what the tests use: real shells, a JUnit reader, npm, pkg-config
#           (scripts/test.sh)
#   fuzz    clang and its sanitizer and libFuzzer runtimes (scripts/fuzz.sh)
#   tsan    the ThreadSanitizer build of cli_parse (scripts/tsan.sh)
#   bench   the benchmarks and the whole-process figures (bench/), CLI11 for bench/vs_cli11.sh and
#           bench/program_lines.sh, which also lays programs out with clang-format and finds their
#           declarations with clang-query
#   windows the Windows build by MinGW-w64 and its tests under Wine (scripts/windows.sh)
#   libcxx  the build by clang 16 with LLVM's C++ library, libc++ (scripts/libcxx.sh)
#
# When another process holds the package manager's lock (an unattended upgrade, another install),
# this waits for it, up to ten minutes, rather than failing at once.
set -euo pipefail

if (($# == 0)); then
  sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
fi

# What configuring the default preset looks for (its tests and benchmarks are part of it) and what
# building needs: clang 16 compiles it (in about half the memory and time GCC takes for the tests);
# g++ brings the C++ library both compilers use, and builds the asan, tsan and release presets.
# toml++ (libtomlplusplus-dev) is what the configuration layer, cli_parse::config, reads TOML with.
suite=(cmake ninja-build clang-16 g++ googletest libgtest-dev libbenchmark-dev libicu-dev python3
  libtomlplusplus-dev)
packages=()
need_npm=false
for group in "$@"; do
  case "$group" in
    suite) packages+=("${suite[@]}") ;;
    # zsh, fish and elvish: the completion scripts are tested in each shell, and shellcheck reads the bash one;
    # groff-base checks the man pages; python3-junitparser reads the JUnit reports as CI systems do;
    # npm fetches the pinned Unicode data the tables are checked against; pkgconf (pkg-config) builds
    # a consumer from the installed library's cli_parse.pc, which valgrind then runs (the installed
    # archives' debug information must be readable by the system's tools); libcli11-dev builds the
    # CLI11 programs of bench/cli11, whose command lines are checked against ours. (The Debian package
    # is made by CPack and read with dpkg-deb, both there already: cmake, and dpkg, which every Debian
    # system has.)
    test)
      packages+=("${suite[@]}" zsh fish elvish shellcheck groff-base python3-junitparser pkgconf valgrind
        libcli11-dev)
      need_npm=true
      ;;
    # The presets below build neither tests nor (but bench) benchmarks.
    fuzz) packages+=(cmake ninja-build clang-14 libclang-rt-14-dev libtomlplusplus-dev) ;;
    tsan) packages+=(cmake ninja-build g++ libtomlplusplus-dev) ;;
    bench)
      packages+=(cmake ninja-build g++ libbenchmark-dev valgrind hyperfine time libcli11-dev clang-format
        clang-tools-16 libtomlplusplus-dev)
      ;;
    # MinGW-w64's GCC with POSIX threads (std::thread needs them), Wine to run what it builds, and
    # GoogleTest's sources (googletest), which are built for Windows with the tests.
    windows) packages+=(cmake ninja-build g++-mingw-w64-x86-64-posix wine64 googletest) ;;
    # GoogleTest is built from its sources here too: Debian's libgtest.a is built against libstdc++.
    libcxx) packages+=(cmake ninja-build clang-16 libc++-16-dev libc++abi-16-dev googletest libicu-dev python3) ;;
    *)
      echo "scripts/deps.sh: unknown group '$group' (suite, test, fuzz, tsan, bench, windows or libcxx)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if $need_npm && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
lock_wait=(-o DPkg::Lock::Timeout=600)

# apt-get update waits for the lock of the package lists on its own only in newer releases: retry
# while the lock is what stops it.
update() {
  local deadline=$((SECONDS + 600)) log
  log=$(mktemp)
  until $sudo apt-get "${lock_wait[@]}" update -qq 2>"$log"; do
    if ! grep -q 'lock' "$log" || ((SECONDS >= deadline)); then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    echo "waiting for another package manager to finish..." >&2
    sleep 5
  done
  rm -f "$log"
}

install() {
  $sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" >&2
}

echo "installing: ${missing[*]}" >&2
# The package lists are read again first, unless they already know every package; an install that
# still fails (lists that name files the archive has since replaced) reads them and tries once more.
if ! apt-cache show "${missing[@]}" >/dev/null 2>&1; then
  update
fi
if ! install; then
  update
  install
fi
