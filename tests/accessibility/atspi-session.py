#!/usr/bin/env python3
"""Runs one command the way it would run on a desktop with a screen reader:
inside a private X server (Xvfb) and a private D-Bus session bus, on which
the AT-SPI bus starts when the first program asks for it.

    atspi-session.py [--timeout SECONDS] [--need-module NAME] [--desktop]
                     [--need-program NAME]... -- COMMAND...

The AT-SPI bus is up before the command starts, as in a desktop session.
The command sees DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR,
QT_QPA_PLATFORM=xcb and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; with
--need-module, VELTRANE_ATSPI_PYTHON names a Python that imports the module.

With --desktop the session is the one a screen reader user has: openbox
manages the windows, HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME
are new empty folders, GSETTINGS_BACKEND=memory keeps settings in memory,
no QT_ variable of the caller's is passed on, and Qt's bridge is left for
the screen reader to switch on.

Exits with the command's status, 124 when it overran the time, or 77 (a
skipped test for CTest) when a program the session needs is not installed.
Everything started here is stopped before it exits.
"""

import argparse
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
TIMED_OUT = 124
BUS_LAUNCHERS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]
START_TIME = 30  # seconds for the X server and the bus to answer


class SessionError(Exception):
    pass


PR_SET_PDEATHSIG = 1
LIBC = ctypes.CDLL(None, use_errno=True)


def die_with_session():
    """In each process started here, before it runs: it is ended with this
    script, however this script ends (CTest kills a test that overruns), so
    no server of a session outlives it."""
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def skip(reason):
    print(f"atspi-session: skipped: {reason}", file=sys.stderr)
    sys.exit(SKIPPED)


def python_with(module):
    """The first Python that imports the module: the distribution's own first,
    since that is where its packages go."""
    for python in ["/usr/bin/python3", shutil.which("python3")]:
        if python and os.access(python, os.X_OK):
            probe = subprocess.run([python, "-c", f"import {module}"], capture_output=True)
            if probe.returncode == 0:
                return python
    return None


def read_line(fd, deadline, what):
    """One line from a pipe, or an error when none comes in time."""
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0:
            raise SessionError(f"{what} gave no answer within {START_TIME} s")
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        chunk = os.read(fd, 256)
        if not chunk:
            raise SessionError(f"{what} ended before it answered")
        data += chunk
    return data.split(b"\n", 1)[0].decode().strip()


def start_answering(argv, env, what, deadline):
    """Starts a server that writes one line (its display or address) to the
    file descriptor put in place of {fd} on its command line; returns the
    process and the line."""
    read_end, write_end = os.pipe()
    args = [a.replace("{fd}", str(write_end)) for a in argv]
    process = subprocess.Popen(
        args, pass_fds=[write_end], env=env, stdin=subprocess.DEVNULL, start_new_session=True,
        preexec_fn=die_with_session
    )
    os.close(write_end)
    try:
        return process, read_line(read_end, deadline, what)
    except SessionError:
        stop(process)
        raise
    finally:
        os.close(read_end)


def start_atspi_bus(env):
    """Starts the AT-SPI bus as a desktop session does, by asking the session
    bus for its address; the answer comes once it is up. Qt only waits for
    the bus to appear and never starts it."""
    ask = ["dbus-send", "--session", "--print-reply", f"--reply-timeout={START_TIME * 1000}",
           "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"]
    try:
        answer = subprocess.run(ask, env=env, capture_output=True, text=True,
                                timeout=START_TIME + 5)
    except subprocess.TimeoutExpired:
        raise SessionError("the AT-SPI bus did not start") from None
    if answer.returncode != 0:
        raise SessionError("the AT-SPI bus did not start: " + answer.stderr.strip())


def start_window_manager(env, deadline):
    """Starts openbox and returns once it takes on windows. It names itself on
    the root window a moment before that, and a window mapped in between is
    never managed, so the sign is the startup command it runs at the end of
    its start."""
    started = os.path.join(env["XDG_RUNTIME_DIR"], "openbox-started")
    openbox = subprocess.Popen(["openbox", "--sm-disable", "--startup", "touch " + started],
                               env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               start_new_session=True, preexec_fn=die_with_session)
    while time.monotonic() < deadline:
        if openbox.poll() is not None:
            raise SessionError("openbox ended at start")
        if os.path.exists(started):
            return openbox
        time.sleep(0.01)  # between looks at the condition, not a wait for it
    stop(openbox)
    raise SessionError(f"openbox did not manage the screen within {START_TIME} s")


def make_private_home(env, root):
    """A home of its own, so that neither the screen reader nor the game reads
    or writes the caller's settings or records."""
    for name, folder in [("HOME", "home"), ("XDG_CONFIG_HOME", "home/.config"),
                         ("XDG_DATA_HOME", "home/.local/share"),
                         ("XDG_CACHE_HOME", "home/.cache")]:
        path = os.path.join(root, folder)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[name] = path
    env["GSETTINGS_BACKEND"] = "memory"
    for name in [n for n in env if n.startswith("QT_")]:
        env.pop(name)


def stop(process):
    """Ends a process started here and whatever it started in its session."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
    # Helpers the bus started for the AT-SPI bus belong to the bus's session.
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--timeout", type=float, default=240, help="seconds the command may run")
    parser.add_argument("--need-module", help="a Python module the command needs")
    parser.add_argument("--desktop", action="store_true",
                        help="a window manager and a home of its own, as for a screen reader")
    parser.add_argument("--need-program", action="append", default=[],
                        help="a program the command needs; the test is skipped without it")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    programs = ["Xvfb", "dbus-daemon", "dbus-send"] + args.need_program
    if args.desktop:
        programs += ["openbox", "xprop"]
    for program in programs:
        if not shutil.which(program):
            skip(f"{program} is not installed")
    if not any(os.access(p, os.X_OK) for p in BUS_LAUNCHERS):
        skip("at-spi-bus-launcher (at-spi2-core) is not installed")
    python = None
    if args.need_module:
        python = python_with(args.need_module)
        if not python:
            skip(f"no Python imports {args.need_module}")

    started = []
    with tempfile.TemporaryDirectory(prefix="atspi-session-") as runtime:
        os.chmod(runtime, 0o700)
        env = dict(os.environ)
        for name in ["AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_PID"]:
            env.pop(name, None)
        env["XDG_RUNTIME_DIR"] = runtime
        if args.desktop:
            make_private_home(env, runtime)
        try:
            deadline = time.monotonic() + START_TIME
            xvfb, display = start_answering(
                ["Xvfb", "-displayfd", "{fd}", "-nolisten", "tcp", "-noreset",
                 "-screen", "0", "1280x1024x24"],
                env, "Xvfb", deadline)
            started.append(xvfb)
            env["DISPLAY"] = ":" + display
            if args.desktop:
                started.append(start_window_manager(env, deadline))
            # The bus passes its environment on to the AT-SPI bus launcher it starts.
            bus, address = start_answering(
                ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"],
                env, "dbus-daemon", deadline)
            started.append(bus)
            env["DBUS_SESSION_BUS_ADDRESS"] = address
            start_atspi_bus(env)
        except SessionError as error:
            for process in reversed(started):
                stop(process)
            print(f"atspi-session: {error}", file=sys.stderr)
            return 1

        env["QT_QPA_PLATFORM"] = "xcb"
        if not args.desktop:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if python:
            env["VELTRANE_ATSPI_PYTHON"] = python

        command = subprocess.Popen(args.command, env=env, start_new_session=True,
                                   preexec_fn=die_with_session)
        try:
            status = command.wait(timeout=args.timeout)
        except subprocess.TimeoutExpired:
            print(f"atspi-session: {args.command[0]} overran {args.timeout:g} s", file=sys.stderr)
            status = TIMED_OUT
        finally:
            stop(command)
            for process in reversed(started):
                stop(process)
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main())
