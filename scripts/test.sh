#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer builds, and runs the whole
# test suite in both.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache (installed by the package script) reuses compilations across clones of the project.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# Every file is compiled with a precompiled header: ccache caches such compilations only with
# this sloppiness (the header image is still part of what it hashes).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

bash scripts/install-deps.sh
jobs=$(nproc)

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

# Leaks are reported by LeakSanitizer; every test must end clean.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== tests, release build"
ctest --preset release -j "$jobs"
echo "== tests, sanitizer build"
ctest --preset asan -j "$jobs"
