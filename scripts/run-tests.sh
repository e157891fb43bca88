#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test headless twice:
# once in a normal build and once under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The options are given every time: a build folder configured by hand
# (without tests, say) must not leave old test binaries to run. Here a
# warning fails the build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_BUILD_TESTS=ON -DVELTRANE_SANITIZE=OFF \
  -DVELTRANE_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELTRANE_BUILD_TESTS=ON -DVELTRANE_SANITIZE=ON \
  -DVELTRANE_WERROR=ON
cmake --build build-sanitize -j"$jobs"
# The sanitizers split their options at spaces: a checkout's path may hold
# some, so it is quoted.
ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
LSAN_OPTIONS="suppressions='$PWD/tests/lsan.supp':print_suppressions=0" \
  ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j"$jobs"
