#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
#
# A second start with nothing changed goes straight to the game: configuring
# is skipped while build/ is already set up with the options below (the build
# itself runs CMake again when a CMakeLists.txt changes), and building is
# skipped while no file of the tree is newer than the last build this script
# made. Anything newer (a source, a picture, build/CMakeCache.txt) means a
# normal incremental build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_SANITIZE=OFF)
stamp=$build/.run-game-built

configured() {
  [[ -f $build/CMakeCache.txt ]] || return 1
  [[ -f $build/Makefile || -f $build/build.ninja ]] || return 1
  local option name value
  for option in "${options[@]}"; do
    # -DNAME=VALUE is cached as NAME:TYPE=VALUE
    name=${option#-D}
    value=${name#*=}
    name=${name%%=*}
    grep -qxF -e "$name:STRING=$value" -e "$name:BOOL=$value" "$build/CMakeCache.txt" || return 1
  done
}

# True when some file of the tree, or the build's cache, is newer than the stamp.
changed_since_last_build() {
  [[ -f $stamp && -x $build/veltrane ]] || return 0
  [[ $build/CMakeCache.txt -nt $stamp ]] && return 0
  [[ -n $(find . \( -path ./.git -o -path './build*' \) -prune -o -newer "$stamp" -print -quit) ]]
}

if ! configured; then
  cmake -S . -B "$build" "${options[@]}"
fi
if changed_since_last_build; then
  # Taken before building, so that a file saved during the build counts as newer.
  touch "$stamp.new"
  cmake --build "$build" --target veltrane -j"$(nproc)"
  mv "$stamp.new" "$stamp"
fi
exec "$build/veltrane"
