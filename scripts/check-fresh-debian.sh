#!/usr/bin/env bash
# Checks the README's Quick start on a fresh Debian 12 system.
#
# Builds a clean Debian 12 minbase system with debootstrap from this machine's
# own Debian apt sources, makes a normal user with sudo in it, gives that user
# a clean clone of one commit of this repository, and runs as that user exactly
# the two commands of the Quick start:
#
#   scripts/run-game.sh    on a private X server: passes when the main window
#                          comes up and the game exits 0 after a close (Alt+F4)
#   scripts/run-tests.sh   with no display, as CI runs it: passes when it exits 0
#
# Then it runs scripts/run-tests.sh once more as root, from a clone of its own
# in /root: the first place root clones to, and a folder only root can enter,
# which the test programs run as another user cannot reach.
#
# It prints each command's time and result and a summary, and removes
# everything it made. It needs root (debootstrap, chroot, mounts) and takes
# several minutes, so it is not part of the tests. Run it with --help for the
# options.

# The clean-up functions run from traps, which shellcheck does not follow.
# shellcheck disable=SC2317
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: sudo scripts/check-fresh-debian.sh [options]

Builds a fresh Debian 12 (bookworm) minbase system, runs the README's
scripts/run-game.sh and scripts/run-tests.sh in it as a normal user with sudo
and scripts/run-tests.sh as root from a clone in /root (mode 0700), prints
their times and results, and cleans up. Needs root and network access to the
Debian mirror.

Options:
  --ref REF             the commit to check (default: HEAD of this working tree;
                        changes that are not committed are not part of the check)
  --repeat N            run the three commands N times in the same system (default 1)
  --dir DIR             where to make the system (default: $VELTRANE_FRESH_DIR,
                        else /var/tmp); it goes in a new directory under DIR
  --logs DIR            where to keep one log per command (default: a new
                        directory veltrane-fresh-logs.* under the --dir place)
  --mirror URL          the Debian archive to use instead of the one in this
                        machine's apt sources (the security archive stays)
  --window-timeout SEC  how long scripts/run-game.sh may take to install, build
                        and show its main window (default 3600)
  --quiet               keep the commands' output in the logs only, and print
                        the end of a log when its command fails
  --keep                keep the system after the check for a post-mortem
                        (everything is unmounted all the same)
  -h, --help            this text

Exit status: 0 when every command passed, 1 when one failed, 2 when the check
itself could not be set up.
EOF
}

# ---------------------------------------------------------------- options

ref=HEAD
repeat=1
parent=${VELTRANE_FRESH_DIR:-/var/tmp}
logs=
mirror_override=
window_timeout=3600
quiet=0
keep=0

die() {
  echo "check-fresh-debian: $*" >&2
  exit 2
}

while [[ $# -gt 0 ]]; do
  case $1 in
    --ref) ref=${2:?--ref needs a value}; shift 2 ;;
    --repeat) repeat=${2:?--repeat needs a value}; shift 2 ;;
    --dir) parent=${2:?--dir needs a value}; shift 2 ;;
    --logs) logs=${2:?--logs needs a value}; shift 2 ;;
    --mirror) mirror_override=${2:?--mirror needs a value}; shift 2 ;;
    --window-timeout) window_timeout=${2:?--window-timeout needs a value}; shift 2 ;;
    --quiet) quiet=1; shift ;;
    --keep) keep=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "check-fresh-debian: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
[[ $repeat =~ ^[1-9][0-9]*$ ]] || die "--repeat wants a positive number, not '$repeat'"
[[ $window_timeout =~ ^[1-9][0-9]*$ ]] || die "--window-timeout wants seconds, not '$window_timeout'"

if [[ $(id -u) -ne 0 ]]; then
  die "this check needs root (debootstrap, chroot and mounts): run it as 'sudo $0'"
fi

source_tree=$(cd "$(dirname "$0")/.." && pwd)
# The mount and clean-up code compares paths as plain strings.
[[ $parent =~ ^[A-Za-z0-9/._+-]+$ ]] || die "--dir must be a path without spaces or special characters"
mkdir -p "$parent"
parent=$(cd "$parent" && pwd)
[[ $parent =~ ^[A-Za-z0-9/._+-]+$ ]] || die "--dir must be a path without spaces or special characters"

suite=bookworm
user=player
# The default PATH of a normal user's login shell on Debian (/etc/profile).
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
host_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# ---------------------------------------------------------------- output

started_at=$(date +%s)

say() {
  printf '[%s] %s\n' "$(elapsed $(($(date +%s) - started_at)))" "$*"
}

# 754 -> "12m34s"
elapsed() {
  local s=$1
  if ((s >= 60)); then
    printf '%dm%02ds' $((s / 60)) $((s % 60))
  else
    printf '%ds' "$s"
  fi
}

# ---------------------------------------------------------------- clean-up
#
# Everything the check makes is recorded here, and cleanup() undoes it on any
# exit, an interrupt included.

root=             # the fresh system
scratch=          # host-side files of the check (X server, window manager)
child=            # the command running now, leader of its own process group
streamer=         # the tail that streams the command's log
xvfb_pid=
wm_pid=
bound_x11=0

# Mount points under the fresh system, deepest first, read from the kernel's
# list, so that mounts made by debootstrap itself are found too.
mounts_under_root() {
  [[ -n $root ]] || return 0
  findmnt -rn -o TARGET | awk -v r="$root" '$0 == r || index($0, r "/") == 1' | sort -r
}

unmount_all() {
  local target round
  for round in 1 2 3 4 5; do
    [[ -n $(mounts_under_root) ]] || return 0
    while read -r target; do
      # A busy mount is detached lazily: it goes once its last user is gone,
      # and nothing of it is reachable under $root any more.
      umount "$target" 2>/dev/null || umount -l "$target" 2>/dev/null || true
    done < <(mounts_under_root)
    : "$round"
  done
}

# Processes whose root directory is the fresh system: what the commands
# started and left running (a daemon, a stuck test), found however they
# were started.
processes_in_root() {
  local p r
  [[ -n $root ]] || return 0
  for p in /proc/[0-9]*; do
    r=$(readlink "$p/root" 2>/dev/null) || continue
    if [[ $r == "$root" || $r == "$root"/* ]]; then
      echo "${p#/proc/}"
    fi
  done
}

kill_processes_in_root() {
  local pids i
  pids=$(processes_in_root)
  [[ -n $pids ]] || return 0
  # shellcheck disable=SC2086 # one pid per word
  kill -TERM $pids 2>/dev/null || true
  for i in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.5
    pids=$(processes_in_root)
    [[ -n $pids ]] || return 0
    : "$i"
  done
  # shellcheck disable=SC2086
  kill -KILL $pids 2>/dev/null || true
  sleep 0.5
}

# Stops a command started by start_logged: its whole process group, asked
# first and then forced.
stop_group() {
  local pid=$1 i
  [[ -n $pid ]] || return 0
  kill -TERM -- "-$pid" 2>/dev/null || return 0
  for i in $(seq 20); do
    kill -0 -- "-$pid" 2>/dev/null || break
    sleep 0.5
    : "$i"
  done
  kill -KILL -- "-$pid" 2>/dev/null || true
}

stop_pid() {
  local pid=$1
  [[ -n $pid ]] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  wait "$pid" 2>/dev/null || true
}

stop_x() {
  if ((bound_x11)); then
    umount "$root/tmp/.X11-unix" 2>/dev/null || umount -l "$root/tmp/.X11-unix" || true
    bound_x11=0
  fi
  stop_pid "$wm_pid"
  wm_pid=
  stop_pid "$xvfb_pid"
  xvfb_pid=
}

cleanup() {
  local status=$? left
  set +e
  # A second interrupt must not cut the clean-up short and leave mounts.
  trap '' INT TERM HUP
  trap - EXIT
  if [[ -n $child ]]; then
    stop_group "$child"
    wait "$child" 2>/dev/null
    child=
  fi
  stop_pid "$streamer"
  stop_x
  if [[ -n $root ]]; then
    kill_processes_in_root
    unmount_all
    left=$(mounts_under_root)
    if [[ -n $left ]]; then
      # Never remove a tree that still has something mounted in it: a bind
      # of /dev or of another tree would be emptied with it.
      echo "check-fresh-debian: still mounted, $root is left in place:" >&2
      echo "$left" >&2
      status=2
    elif ((keep)); then
      say "Kept the fresh system in $root (nothing is mounted in it; remove it with rm -rf)."
    elif [[ $root == "$parent"/veltrane-fresh.* ]]; then
      say "Removing $root"
      rm -rf --one-file-system "$root"
    fi
  fi
  [[ -n $scratch ]] && rm -rf "$scratch"
  [[ -n $logs ]] && say "Logs: $logs"
  exit "$status"
}

interrupted() {
  echo >&2
  echo "check-fresh-debian: interrupted by SIG$1, cleaning up" >&2
  # 128 + signal number, as a shell reports a command killed by it.
  case $1 in
    INT) exit 130 ;;
    HUP) exit 129 ;;
    *) exit 143 ;;
  esac
}

trap cleanup EXIT
trap 'interrupted INT' INT
trap 'interrupted TERM' TERM
trap 'interrupted HUP' HUP

# Runs a command in its own process group in the background, with its output
# going to a log (and to the terminal unless --quiet), and waits for it.
# Waiting with `wait` rather than in the foreground lets an interrupt reach the
# trap at once instead of after the command, and the group lets the clean-up
# stop everything the command started. Sets $status.
start_logged() {
  local log=$1
  shift
  : >"$log"
  setsid "$@" </dev/null >>"$log" 2>&1 &
  child=$!
  if ((!quiet)); then
    tail -n +1 -f --pid="$child" "$log" &
    streamer=$!
  fi
}

finish_logged() {
  status=0
  wait "$child" || status=$?
  child=
  if [[ -n $streamer ]]; then
    wait "$streamer" 2>/dev/null || true
    streamer=
  fi
}

run_logged() {
  start_logged "$@"
  finish_logged
}

# ---------------------------------------------------------------- this machine

need_host_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  # What the check itself runs on this machine, not dependencies of the game.
  say "Installing on this machine for the check: ${missing[*]}"
  apt-get -o DPkg::Lock::Timeout=300 update -q
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -q \
    --no-install-recommends "${missing[@]}"
}

command -v git >/dev/null || die "git is needed to clone this repository"

# Host-side files of the check: the X server's display number, the window
# manager's home, git's configuration.
scratch=$(mktemp -d /tmp/veltrane-fresh-host.XXXXXX)

# The tree usually belongs to the developer, not to root, and git refuses to
# read it then ("dubious ownership"). It is only read here, so it is declared
# safe, in a configuration of the check's own: the clone's git-upload-pack
# sees no configuration given with -c.
printf '[safe]\n\tdirectory = *\n' >"$scratch/gitconfig"
export GIT_CONFIG_GLOBAL=$scratch/gitconfig
source_git() {
  git -C "$source_tree" "$@"
}
commit=$(source_git rev-parse --verify --quiet "$ref^{commit}") ||
  die "'$ref' is not a commit of $source_tree"

# debootstrap checks the archive's signature with gpgv and Debian's keyring;
# the game's window is shown on a private Xvfb under openbox, found with
# xdotool and xprop (x11-utils) and closed with openbox's Alt+F4.
need_host_packages debootstrap debian-archive-keyring gpgv xvfb openbox xdotool x11-utils

# ---------------------------------------------------------------- apt sources
#
# The Debian entries of this machine's apt sources, one "URI SUITE COMPONENT..."
# line each: the deb822 files (*.sources) and the one-line files (*.list), as
# apt reads them, so files apt ignores (such as *.disabled) are skipped, and so
# are stanzas with "Enabled: no" and deb-src entries.

host_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    # deb [options] URI SUITE COMPONENT...
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" && NF >= 4 { $1 = ""; print substr($0, 2) }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    awk '
      function flush(   i, j, t, u, s, ok) {
        ok = 0
        n = split(types, t, " ")
        for (i = 1; i <= n; i++) if (t[i] == "deb") ok = 1
        if (ok && tolower(enabled) != "no") {
          nu = split(uris, u, " "); ns = split(suites, s, " ")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j], components
        }
        types = uris = suites = components = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[A-Za-z-]+:/ {
        key = tolower($1); sub(/:$/, "", key)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        if (key == "types") types = value
        else if (key == "uris") uris = value
        else if (key == "suites") suites = value
        else if (key == "components") components = value
        else if (key == "enabled") enabled = value
      }
      END { flush() }
    ' "$f"
  done
}

# True when apt's copy of the entry's Release file names Debian as its origin.
# An entry apt has not fetched yet is taken when its suite and components are
# Debian's.
is_debian_archive() {
  local uri=${1%/} suite=$2 name release
  name=${uri#*://}
  name=${name//\//_}
  for release in "/var/lib/apt/lists/${name}_dists_${suite}_InRelease" \
    "/var/lib/apt/lists/${name}_dists_${suite}_Release"; do
    if [[ -f $release ]]; then
      grep -qx 'Origin: Debian' "$release"
      return
    fi
  done
  return 0
}

declare -A archive_suites=() archive_components=()
archives=()
while read -r uri entry_suite rest; do
  read -r -a words <<<"$rest"
  components=${words[*]}
  case $entry_suite in
    "$suite" | "$suite"-updates | "$suite"-security) ;;
    *) continue ;;
  esac
  [[ $components =~ ^(main|contrib|non-free|non-free-firmware)( (main|contrib|non-free|non-free-firmware))*$ ]] || continue
  is_debian_archive "$uri" "$entry_suite" || continue
  uri=${uri%/}
  if [[ -n $mirror_override && $entry_suite != *-security ]]; then
    uri=${mirror_override%/}
  fi
  if [[ -z ${archive_suites[$uri]+set} ]]; then
    archives+=("$uri")
    archive_suites[$uri]=
    archive_components[$uri]=
  fi
  [[ " ${archive_suites[$uri]} " == *" $entry_suite "* ]] || archive_suites[$uri]+=" $entry_suite"
  for c in $components; do
    [[ " ${archive_components[$uri]} " == *" $c "* ]] || archive_components[$uri]+=" $c"
  done
done < <(host_sources)

mirror=
for uri in "${archives[@]}"; do
  [[ " ${archive_suites[$uri]} " == *" $suite "* ]] && mirror=$uri
done
if [[ -z $mirror && -n $mirror_override ]]; then
  mirror=${mirror_override%/}
  archives+=("$mirror")
  archive_suites[$mirror]=" $suite $suite-updates"
  archive_components[$mirror]=" main"
fi
[[ -n $mirror ]] || die "no Debian $suite archive in this machine's apt sources: give one with --mirror URL"

need_certificates=0
for uri in "${archives[@]}"; do
  [[ $uri == https://* ]] && need_certificates=1
done

# ---------------------------------------------------------------- the system

root=$(mktemp -d "$parent/veltrane-fresh.XXXXXX")
chmod 755 "$root"
if [[ -z $logs ]]; then
  logs=$(mktemp -d "$parent/veltrane-fresh-logs.XXXXXX")
else
  mkdir -p "$logs"
fi

say "Checking commit $(source_git log -1 --format='%h %s' "$commit")"
say "  ($commit)"
if [[ $ref == HEAD && -n $(source_git status --porcelain --untracked-files=no) ]]; then
  say "  note: $source_tree has changes that are not committed; they are not part of the check"
fi
say "Fresh system: $root"
say "Logs: $logs"
for uri in "${archives[@]}"; do
  say "Apt source: $uri (${archive_suites[$uri]# }; ${archive_components[$uri]# })"
done

# git as well: the Quick start is run from a checkout, so the machine has git,
# and the package build takes its time stamp from the last commit.
includes=sudo,git
((need_certificates)) && includes+=,ca-certificates
say "debootstrap --variant=minbase $suite from $mirror (with $includes)"
step_started=$(date +%s)
run_logged "$logs/debootstrap.log" \
  debootstrap --variant=minbase --include="$includes" "$suite" "$root" "$mirror"
if ((status != 0)); then
  tail -n 30 "$logs/debootstrap.log" >&2
  die "debootstrap failed with exit status $status (log: $logs/debootstrap.log)"
fi
time_debootstrap=$(($(date +%s) - step_started))
say "debootstrap done in $(elapsed "$time_debootstrap")"

# ------------------------------------------------ mounts of a running machine

# /dev is a tmpfs of its own with the usual device nodes rather than a bind of
# this machine's /dev: the system sees what a machine has, and nothing under
# $root ever reaches this machine's devices.
mount -t tmpfs -o mode=755,nosuid,size=16m tmpfs "$root/dev"
for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
  IFS=: read -r name major minor <<<"$node"
  mknod -m 666 "$root/dev/$name" c "$major" "$minor"
done
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"
mkdir "$root/dev/pts" "$root/dev/shm"
# A devpts of its own: sudo runs its commands on a pseudo-terminal (use_pty).
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5,nosuid,noexec devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
mount -t proc -o nosuid,nodev,noexec proc "$root/proc"
# Read-only: what root does inside must not change this machine's kernel.
mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys"
mount -t tmpfs -o mode=755,nosuid,nodev tmpfs "$root/run"
mkdir -m 1777 "$root/run/lock"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A command in the fresh system as root, with a clean environment: in_root
# runs it, root_command puts it in $cmd for start_logged.
root_command() {
  cmd=(env -i PATH="$host_path" LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive chroot "$root" "$@")
}
in_root() {
  root_command "$@"
  "${cmd[@]}"
}

# ---------------------------------------------------------------- provisioning
#
# What a freshly installed machine has and the game's set-up does not make:
# the Debian sources, an up-to-date base system, a locale, a host name, and a
# normal user with sudo. Nothing the README's commands install is installed
# here.

say "Provisioning: apt sources, upgrade, user '$user' with sudo"
step_started=$(date +%s)
rm -f "$root/etc/apt/sources.list"
{
  for uri in "${archives[@]}"; do
    echo "Types: deb"
    echo "URIs: $uri"
    echo "Suites:${archive_suites[$uri]}"
    echo "Components:${archive_components[$uri]}"
    [[ -f $root/usr/share/keyrings/debian-archive-keyring.gpg ]] &&
      echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    echo
  done
} >"$root/etc/apt/sources.list.d/debian.sources"
# No init system runs here: packages must not start services that would
# outlive the check.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
echo 'LANG=C.UTF-8' >"$root/etc/default/locale"
hostname=$(hostname)
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n::1\tlocalhost ip6-localhost ip6-loopback\n' \
  "$hostname" >"$root/etc/hosts"
echo "$hostname" >"$root/etc/hostname"
provision=$(
  cat <<EOF
set -eux
apt-get -q update
apt-get -q -y upgrade
apt-get clean
useradd --create-home --shell /bin/bash $user
echo '$user ALL=(ALL:ALL) NOPASSWD: ALL' >/etc/sudoers.d/$user
chmod 440 /etc/sudoers.d/$user
visudo -c
EOF
)
root_command /bin/bash -c "$provision"
run_logged "$logs/provision.log" "${cmd[@]}"
if ((status != 0)); then
  tail -n 30 "$logs/provision.log" >&2
  die "provisioning failed with exit status $status (log: $logs/provision.log)"
fi

# A clean clone of the commit, not this working tree with its build folders.
# --no-hardlinks: the clone's files are changed to the user's owner, which must
# not reach this repository's own objects.
home=/home/$user
git clone --quiet --no-hardlinks --no-checkout \
  "$(source_git rev-parse --path-format=absolute --git-common-dir)" \
  "$root$home/veltrane"
git -C "$root$home/veltrane" -c advice.detachedHead=false checkout --quiet --detach "$commit"
in_root chown -R "$user:$user" "$home/veltrane"
# And one for root, in root's own home, which no one else may enter.
root_clone=/root/veltrane
chmod 700 "$root/root"
git clone --quiet --no-hardlinks --no-checkout \
  "$(source_git rev-parse --path-format=absolute --git-common-dir)" \
  "$root$root_clone"
git -C "$root$root_clone" -c advice.detachedHead=false checkout --quiet --detach "$commit"
time_provision=$(($(date +%s) - step_started))
say "Provisioning done in $(elapsed "$time_provision")"

# A command in the fresh system as the user, from the top of the clone, with
# the environment of a login and nothing of this shell's (no DISPLAY,
# DBUS_SESSION_BUS_ADDRESS, XDG_* or QT_*); extra NAME=VALUE words come first.
# user_command puts it in $cmd for start_logged, as_user runs it.
user_command() {
  local extra=()
  while [[ $# -gt 0 && $1 == *=* ]]; do
    extra+=("$1")
    shift
  done
  # shellcheck disable=SC2016 # $@ is expanded by the user's shell
  cmd=(env -i PATH="$host_path" chroot "$root" /usr/sbin/runuser -u "$user" --
    /usr/bin/env -i HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash
    PATH="$user_path" LANG=C.UTF-8 TERM="${TERM:-dumb}" "${extra[@]}"
    /bin/bash -c 'cd ~/veltrane && exec "$@"' as_user "$@")
}
as_user() {
  user_command "$@"
  "${cmd[@]}"
}

# The same as root, from the top of root's clone, with the environment of
# root's login. Puts it in $cmd for start_logged.
root_login_command() {
  # shellcheck disable=SC2016 # $@ is expanded by root's shell
  cmd=(env -i PATH="$host_path" chroot "$root"
    /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash
    PATH="$host_path" LANG=C.UTF-8 TERM="${TERM:-dumb}"
    /bin/bash -c 'cd "$0" && exec "$@"' "$root_clone" "$@")
}

# ---------------------------------------------------------------- X server

# A private Xvfb with openbox on this machine. The fresh system has no X server
# of its own before the README's commands install one, and the game command
# installs none.
start_x() {
  local i display=
  : >"$scratch/display"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 \
    3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for i in $(seq 100); do
    display=$(head -n 1 "$scratch/display")
    [[ -n $display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
    : "$i"
  done
  [[ -n $display ]] || { cat "$scratch/xvfb.log" >&2; return 1; }
  x_display=:$display
  mkdir -p "$scratch/wm"
  env -i PATH="$host_path" HOME="$scratch/wm" XDG_CONFIG_HOME="$scratch/wm" DISPLAY="$x_display" \
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  wm_pid=$!
  for i in $(seq 100); do
    DISPLAY=$x_display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
    : "$i"
  done
  DISPLAY=$x_display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { cat "$scratch/openbox.log" >&2; return 1; }
  # The game connects through the socket directory, as on a desktop; read-only,
  # so that nothing in the fresh system changes this machine's sockets.
  mkdir -p "$root/tmp/.X11-unix" && chmod 1777 "$root/tmp/.X11-unix" || return 1
  mount -o bind,ro /tmp/.X11-unix "$root/tmp/.X11-unix" || return 1
  bound_x11=1
}

title='The Veltrane Problem (8x8)'
title_pattern='^The Veltrane Problem \(8x8\)$'

# scripts/run-game.sh: waits for the main window while the command installs
# and builds, closes it as a player does (Alt+F4, openbox's Close), and passes
# when the game then exits 0.
check_game() {
  local log=$1 deadline window='' closed_at tries
  note=
  window_after=
  if ! start_x; then
    status=2 note="no X server"
    stop_x
    return
  fi
  user_command DISPLAY="$x_display" scripts/run-game.sh
  start_logged "$log" "${cmd[@]}"
  deadline=$(($(date +%s) + window_timeout))
  while kill -0 "$child" 2>/dev/null && (($(date +%s) < deadline)); do
    window=$(DISPLAY=$x_display xdotool search --onlyvisible --name "$title_pattern" 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && break
    sleep 1
  done
  if [[ -n $window ]]; then
    window_after=$(($(date +%s) - run_started))
    say "The window \"$title\" is up after $(elapsed "$window_after"); closing it with Alt+F4"
    closed_at=$(date +%s)
    # Sent again every few seconds, in case the first came before openbox
    # had taken the window in.
    for tries in 1 2 3 4 5 6; do
      DISPLAY=$x_display timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
      DISPLAY=$x_display xdotool key --clearmodifiers alt+F4 2>/dev/null || true
      for _ in 1 2 3 4 5; do
        kill -0 "$child" 2>/dev/null || break 2
        sleep 1
      done
      : "$tries"
    done
    if kill -0 "$child" 2>/dev/null; then
      note="still running $(elapsed $(($(date +%s) - closed_at))) after the close"
      stop_group "$child"
    fi
  elif kill -0 "$child" 2>/dev/null; then
    note="no window after $(elapsed "$window_timeout")"
    stop_group "$child"
  else
    note="exited before its window came up"
  fi
  finish_logged
  stop_x
  if [[ -n $note ]] && ((status == 0)); then
    status=1
  fi
  [[ -n $note ]] || note="window after $(elapsed "$window_after")"
}

# ---------------------------------------------------------------- the runs

results=()
failed=0

# ctest's list of failed tests in a run-tests.sh log, each with the build
# folder it ran in (the one CMake configured last before it).
failed_tests() {
  awk '
    /Build files have been written to:/ { dir = $NF; sub(/.*\//, "", dir) }
    /The following tests FAILED:/ { failed = 1; next }
    failed && /^[ \t]+[0-9]+ - / {
      sub(/^[ \t]+[0-9]+ - /, ""); printf "%s%s in %s/", sep, $0, dir; sep = "; "; next
    }
    { failed = 0 }
  ' "$1"
}

# Runs scripts/run-tests.sh by the command in $cmd and reports it as $2.
check_tests() {
  local log=$1 command=$2
  run_started=$(date +%s)
  note=
  run_logged "$log" "${cmd[@]}"
  ((status == 0)) || note=$(failed_tests "$log")
  report "$run" "$command" "$log" $(($(date +%s) - run_started))
  if ((status != 0)); then
    sed -n '/The following tests FAILED:/,/^Errors while running CTest/p' "$log" | sed 's/^/    /'
  fi
}

report() {
  local run=$1 command=$2 log=$3 seconds=$4 result=PASS
  ((status == 0)) || { result=FAIL; failed=1; }
  say "$command (run $run): $result, exit status $status, $(elapsed "$seconds")${note:+, $note}"
  if ((status != 0)); then
    if ((quiet)); then
      echo "---- last lines of $log"
      tail -n 40 "$log"
      echo "----"
    fi
    say "  log: $log"
  fi
  results+=("$(printf '%-4s %-29s %-5s %5s %9s  %s' "$run" "$command" "$result" "$status" "$(elapsed "$seconds")" "$note")")
  left=$(processes_in_root)
  if [[ -n $left ]]; then
    say "  still running in the fresh system after it:"
    # shellcheck disable=SC2086 # one pid per word
    ps -o pid=,args= -p "$(echo $left | tr ' ' ',')" | sed 's/^/    /'
  fi
}

for run in $(seq "$repeat"); do
  log=$logs/run-game.$run.log
  say "Run $run of $repeat: scripts/run-game.sh (as $user, DISPLAY from a private Xvfb)"
  run_started=$(date +%s)
  check_game "$log"
  report "$run" scripts/run-game.sh "$log" $(($(date +%s) - run_started))
  if ((run == 1)) && in_root test -x /usr/bin/fc-match; then
    # The face the desktop's sans-serif is on a system with only the game's
    # packages (the test packages bring more fonts).
    say "  fc-match sans-serif after it: $(as_user fc-match sans-serif 2>&1 || true)"
  fi

  say "Run $run of $repeat: scripts/run-tests.sh (as $user, no display)"
  user_command scripts/run-tests.sh
  check_tests "$logs/run-tests.$run.log" scripts/run-tests.sh

  say "Run $run of $repeat: scripts/run-tests.sh (as root, from $root_clone, no display)"
  root_login_command scripts/run-tests.sh
  check_tests "$logs/run-tests-root.$run.log" "scripts/run-tests.sh as root"
done

echo
echo "Summary: commit ${commit:0:12}, Debian $(cat "$root/etc/debian_version") minbase, logs in $logs"
printf '%-29s %9s\n' "debootstrap" "$(elapsed "$time_debootstrap")" "provisioning" "$(elapsed "$time_provision")"
printf '%-4s %-29s %-5s %5s %9s  %s\n' run command result exit time note
printf '%s\n' "${results[@]}"
echo "Total $(elapsed $(($(date +%s) - started_at))): $( ((failed)) && echo 'FAILED' || echo 'all passed')"
exit "$failed"
