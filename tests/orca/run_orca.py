#!/usr/bin/python3
"""Starts Debian's Orca as its launcher does, with every debug line written
to a file, but without the launcher's look for another Orca of the same
user: that one would refuse to start beside the player's own Orca (or, with
--replace, kill it).

Usage: run_orca.py DEBUG_FILE PREFS_DIR
"""
import sys

debug_path, prefs = sys.argv[1], sys.argv[2]

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(debug_path, "w", buffering=1)

from orca import orca

manager = orca.getSettingsManager()
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
