#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# run-test.sh HOME RUNTIME_DIR COMMAND... — runs a test with its own home and XDG folders, so it
# never touches the real user's files, and outside the user's desktop. The runtime folder is kept short: local socket paths are
# limited to 107 bytes, and a build tree can be deep.
set -eu
home=$1
runtime=$2
shift 2
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/state"
rm -rf "$runtime"
mkdir -p -m 700 "$runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$runtime" \
    HOURGLIDE_TEST_HARNESS=1
# Nor the desktop it runs in: a test that wants one names it.
unset XDG_CURRENT_DESKTOP SWAYSOCK
exec "$@"
