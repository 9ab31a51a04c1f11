#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# run-xvfb.sh COMMAND... — runs COMMAND on an X server of its own (Xvfb, 1920x1080). The server picks
# a free display number itself (-displayfd), so tests started at the same moment, even from two build
# trees, never meet on one display, as two xvfb-run -a can. Clients need the session's cookie. The
# server never resets: by default it does when its last client leaves, and a test that polls with
# short-lived clients (xdotool) would then make the program's own connection fail now and then.
set -eu
dir=$(mktemp -d "${TMPDIR:-/tmp}/hourglide-xvfb.XXXXXX")
auth="$dir/Xauthority"
cookie=$(mcookie)
: >"$auth"
# The server takes the cookie whatever display the entry names; clients look it up by number, so
# the entry for the real number is added once the server has said it.
xauth -q -f "$auth" add :0 . "$cookie"
mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -auth "$auth" -screen 0 1920x1080x24 -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
if ! read -r number <"$dir/display"; then
    echo "run-xvfb.sh: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
xauth -q -f "$auth" add ":$number" . "$cookie"
set +e
DISPLAY=":$number" XAUTHORITY="$auth" "$@"
status=$?
exit $status
