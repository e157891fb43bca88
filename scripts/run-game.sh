#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
#
# The game is built in build/, the folder of the preset "default" that
# scripts/run-tests.sh builds too, so the two never undo each other's
# configuration. A second start with nothing changed goes straight to the
# game: configuring and building are skipped while no file of the tree, nor
# build/CMakeCache.txt, is newer than the last build this script made. Any
# such change (a source, a picture, a folder configured by hand with other
# options) means configuring from the preset again and an incremental build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build
stamp=$build/.run-game-built

# True when some file of the tree, or the build's cache, is newer than the stamp.
changed_since_last_build() {
  [[ -f $stamp && -x $build/veltrane ]] || return 0
  [[ $build/CMakeCache.txt -nt $stamp ]] && return 0
  [[ -n $(find . \( -path ./.git -o -path './build*' \) -prune -o -newer "$stamp" -print -quit) ]]
}

if changed_since_last_build; then
  cmake --preset default
  # Taken after configuring, which writes the cache, and before building, so
  # that a file saved during the build counts as newer.
  touch "$stamp.new"
  cmake --build --preset default --target veltrane -j"$(nproc)"
  mv "$stamp.new" "$stamp"
fi
exec "$build/veltrane"
