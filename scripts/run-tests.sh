#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test headless twice:
# once in a normal build and once under AddressSanitizer and UBSan. The two
# builds are the presets "default" (build/) and "sanitize" (build-sanitize/)
# of CMakePresets.json, which also hold the tests' environment; each is
# configured again every time, so a folder configured by hand (without
# tests, say) cannot leave old test binaries to run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

jobs=$(nproc)
for preset in default sanitize; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
