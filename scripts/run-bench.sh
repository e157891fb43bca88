#!/usr/bin/env bash
# Installs what is missing, builds the performance bench with optimisation and
# debug info in build-bench/, and runs it headless. Prints one line per figure
# with its goal; exits non-zero when a goal is missed.
# Arguments go to the bench, e.g. `scripts/run-bench.sh --only paint`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench

# Every option is given, so a folder configured by hand cannot bring in a
# sanitizer or a debug build.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELTRANE_BUILD_BENCH=ON -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_SANITIZE=OFF -DVELTRANE_WERROR=OFF
cmake --build build-bench --target veltrane_bench -j"$(nproc)"
QT_QPA_PLATFORM=offscreen exec build-bench/bench/veltrane_bench "$@"
