#!/usr/bin/env bash
# Installs what is missing, builds the performance bench with optimisation and
# debug info in build-bench/ (the preset "bench"), and runs it headless. Prints
# one line per figure with its goal; exits non-zero when a goal is missed.
# Arguments go to the bench, e.g. `scripts/run-bench.sh --only paint`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench

# Configured from the preset every time, so a folder configured by hand
# cannot bring in a sanitizer or a debug build.
cmake --preset bench
cmake --build --preset bench -j"$(nproc)"
QT_QPA_PLATFORM=offscreen exec build-bench/bench/veltrane_bench "$@"
