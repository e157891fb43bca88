#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, and
# only those that are missing. Safe to run again.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-dejavu-core
  # The dialogs write their X11 window manager hints through libxcb.
  libxcb1-dev
)
if [[ "${1:-}" == "--tests" ]]; then
  # The packaging tests validate the desktop files and build the .deb: CPack picks out the
  # ELF files with file(1) and asks dpkg-shlibdeps (dpkg-dev) which libraries they need.
  packages+=(desktop-file-utils appstream dpkg-dev file)
  # The window manager suite runs the game under Xvfb and openbox, reads the windows'
  # properties with xprop (x11-utils) and asks openbox to minimise them with xdotool.
  packages+=(xvfb openbox x11-utils xdotool)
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
