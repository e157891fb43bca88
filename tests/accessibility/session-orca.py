#!/usr/bin/python3
"""Starts Orca for this session alone, as /usr/bin/orca starts it:

    session-orca.py --debug-file=LOG

/usr/bin/orca refuses to start while any other Orca of the same user runs,
in whatever session: a screen reader user's own, or another test's. The
test's Orca belongs to the test's private desktop only, so it starts beside
them, and it does not carry Orca's process name, so it keeps no other Orca
from starting either. Only for Orca 43 (Debian 12), whose start it repeats.
"""

import argparse
import sys

from orca import debug


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--debug-file", required=True)
    args = parser.parse_args()

    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(args.debug_file, "w")

    from orca import orca
    manager = orca.getSettingsManager()
    if not manager:
        print("session-orca: Orca's settings manager did not start", file=sys.stderr)
        return 1
    manager.activate(None, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
