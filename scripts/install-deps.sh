#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, and
# only those that are missing. Safe to run again.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-dejavu-core
)
if [[ "${1:-}" == "--tests" ]]; then
  # The packaging tests validate the desktop files and build the .deb: CPack picks out the
  # ELF files with file(1) and asks dpkg-shlibdeps (dpkg-dev) which libraries they need.
  packages+=(desktop-file-utils appstream dpkg-dev file)
  # The accessibility tests run the game on a private X server and D-Bus
  # session with the AT-SPI bus, and read it over that bus through pyatspi.
  packages+=(xvfb dbus-daemon dbus-bin at-spi2-core python3-pyatspi qt6-qpa-plugins)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

# sudo clears the environment, so the setting goes through env.
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
