#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# Runs `hourglide window` under Xvfb for a while (60 s unless told) with a fresh home folder, then
# reports the CPU time the process used and its peak resident memory. Fails when either is over its
# target: under 1 % of one core on average, under 60 MB.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 2
fi
build_dir=$(cd "$1" && pwd)
seconds=${2:-60}
program=$build_dir/bin/hourglide
if [ ! -x "$program" ]; then
    echo "$program not built" >&2
    exit 2
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed" >&2; exit 2; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"

measure() {
    "$program" window &
    local pid=$!
    sleep "$seconds"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "hourglide window ended early" >&2
        return 1
    fi
    # Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
    local ticks
    ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    local peak_kb
    peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$ticks $(getconf CLK_TCK) $peak_kb"
}

read -r ticks hz peak_kb < <(
    env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 TZ="${TZ:-Europe/Zagreb}" \
        QT_QPA_PLATFORM=xcb program="$program" seconds="$seconds" \
        xvfb-run -a -s "-screen 0 1920x1080x24" bash -c "$(declare -f measure); measure"
)

cpu_seconds=$(awk -v t="$ticks" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }')
percent=$(awk -v t="$ticks" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
peak_mb=$(awk -v kb="$peak_kb" 'BEGIN { printf "%.1f", kb / 1024 }')
echo "hourglide window, ${seconds} s under Xvfb: CPU ${cpu_seconds} s (${percent} % of one core), peak RSS ${peak_mb} MB"

status=0
if awk -v p="$percent" 'BEGIN { exit !(p >= 1.0) }'; then
    echo "over target: CPU should stay under 1 % of one core" >&2
    status=1
fi
if awk -v m="$peak_mb" 'BEGIN { exit !(m >= 60) }'; then
    echo "over target: peak RSS should stay under 60 MB" >&2
    status=1
fi
exit $status
