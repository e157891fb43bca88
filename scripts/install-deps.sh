#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, and
# only those that are missing. Safe to run again.
set -euo pipefail

# qt6-base-dev brings the Qt tools and the OpenGL headers with it; libxkbcommon-dev
# is what Qt Gui's CMake files look for ("Could NOT find XKB" without it).
# The translations are built with lupdate and lrelease (qt6-l10n-tools), called
# through Qt's CMake functions for them, which come with qt6-tools-dev; Qt's own
# translations (qt6-translations-l10n) are what the game loads for Qt's texts.
packages=(
  cmake g++ make
  qt6-base-dev libxkbcommon-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # The dialogs write their X11 window manager hints through libxcb, which
  # the build finds with pkg-config.
  pkg-config libxcb1-dev
)
# The fonts the game draws with at run time: the same list the package depends on.
mapfile -t fonts < <(grep -E '^[a-z0-9]' "$(dirname "$0")/../packaging/font-packages")
packages+=("${fonts[@]}")
if [[ "${1:-}" == "--tests" ]]; then
  # The packaging tests validate the desktop files and build the .deb: CPack picks out the
  # ELF files with file(1) and asks dpkg-shlibdeps (dpkg-dev) which libraries they need.
  # Then lintian checks the package and hardening-check (devscripts) its binary.
  packages+=(desktop-file-utils appstream dpkg-dev file lintian devscripts)
  # The accessibility tests run the game on a private X server and D-Bus
  # session with the AT-SPI bus, and read it over that bus through pyatspi.
  packages+=(xvfb dbus-daemon dbus-bin at-spi2-core python3-pyatspi)
  # The window manager suite runs the game under Xvfb and openbox, reads the windows'
  # properties with xprop (x11-utils), asks openbox to minimise them with xdotool and to
  # close one as its frame's button does with wmctrl.
  packages+=(openbox x11-utils xdotool wmctrl)
  # The records tests watch the order of a save's calls with strace, and cut the power
  # under a loop-mounted ext4 image: losetup (mount), mkfs.ext4, e2fsck and debugfs
  # (e2fsprogs). Both are in a standard Debian system, but not in every container image.
  packages+=(strace mount e2fsprogs)
  # The screen reader test plays the game by keys with Orca listening and reads
  # what it says from its debug log; speech-dispatcher's dummy output is enough.
  packages+=(orca speech-dispatcher)
  # It runs once more as on a German desktop, the game and Orca with LANG=de_DE.UTF-8:
  # the locale is generated below from the sources in the locales package.
  packages+=(locales)
elif [[ "${1:-}" == "--bench" ]]; then
  # The bench times the game's first frame on an X server and session bus of its own.
  packages+=(xvfb dbus-daemon)
fi

# One dpkg-query for all of them: this runs before every start of the game.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if [[ $'\n'"$installed"$'\n' != *$'\n'"$p installed"$'\n'* ]]; then
    missing+=("$p")
  fi
done

# sudo clears the environment, so the setting goes through env.
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
if [[ ${#missing[@]} -ne 0 ]]; then
  echo "Installing: ${missing[*]}"
  # Another package manager may hold the lock for a while (an unattended
  # upgrade on a fresh machine): wait for it rather than fail.
  wait_lock=(-o DPkg::Lock::Timeout=300)
  "${sudo[@]}" apt-get "${wait_lock[@]}" update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -q \
    --no-install-recommends "${missing[@]}"
fi

# The German locale, as Debian's own configuration of the locales package
# makes it: enabled in /etc/locale.gen, then generated with the others there.
if [[ "${1:-}" == "--tests" ]] && ! grep -qix 'de_DE\.utf-\?8' <<<"$(locale -a)"; then
  echo "Generating the locale de_DE.UTF-8"
  "${sudo[@]}" sed -i -E 's/^# *(de_DE\.UTF-8 UTF-8)$/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen
fi
