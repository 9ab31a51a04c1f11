#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# The panel app idle in a real panel host: Xfce's panel with its StatusNotifier tray
# (tools/hosts/xfce-panel), which reads the label, the tooltip and the menu again at every minute.
# CPU time over PHASE_SECONDS (60 by default) from 8 s after launch, the popover never opened,
# beside a yardstick measured over the same seconds: tick_yardstick, a Qt Core program with the
# same one-second tick that formats the same kind of label, and nothing else.
#
# usage: bench/xfce-panel-process.sh BUILD_DIR
# Target: <= 0.05 % of one core. Needs xfce4-panel, xfce4-sntray-plugin and xfconf (`make bench`
# installs them) and a build configured with -DHOURGLIDE_BUILD_BENCHMARKS=ON for the yardstick.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != "--inner" ]; then
    [ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
    build_dir=$(cd "$1" && pwd)
    program=$build_dir/bin/hourglide
    yardstick=$build_dir/bench/tick_yardstick
    [ -x "$program" ] || { echo "$0: no program at $program" >&2; exit 1; }
    [ -x "$yardstick" ] || {
        echo "$0: no yardstick at $yardstick (configure with -DHOURGLIDE_BUILD_BENCHMARKS=ON)" >&2
        exit 1
    }
    work=$(mktemp -d /tmp/hourglide-bench.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    "$here/../tools/hosts/xfce-panel/run.sh" -- "$0" --inner "$program" "$yardstick" "$work"
    exit
fi

# ---- on the panel's display and bus ----
program=$2
yardstick=$3
work=$4
phase=${PHASE_SECONDS:-60}
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Hourglide" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nhasCompletedOnboarding=true\n' >"$XDG_CONFIG_HOME/Hourglide/Hourglide.conf"
export QT_QPA_PLATFORM=xcb

# CPU time of a process in nanoseconds: what the scheduler counted for each of its threads, or its
# user and system ticks where the kernel keeps no such count.
cpu_ns() {
    local total=0 task run
    if [ -r "/proc/$1/schedstat" ]; then
        for task in /proc/"$1"/task/*/schedstat; do
            read -r run _ <"$task" && total=$((total + run))
        done
    else
        total=$(awk -v hz="$(getconf CLK_TCK)" '{ printf "%d", ($14 + $15) * 1e9 / hz }' "/proc/$1/stat")
    fi
    echo "$total"
}
registered() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | grep -q 'StatusNotifierItem'
}

launched=$(date +%s%N)
"$program" >"$work/app.log" 2>&1 &
app=$!
"$yardstick" &
yard=$!
for _ in $(seq 100); do registered && break; sleep 0.05; done
if ! registered; then
    echo "the panel item did not register with the Xfce panel within 5 s" >&2
    kill "$app" "$yard" 2>/dev/null
    exit 1
fi
sleep "$(awk -v since=$(($(date +%s%N) - launched)) 'BEGIN { s = 8 - since / 1e9; print (s > 0 ? s : 0) }')"
app_before=$(cpu_ns "$app")
yard_before=$(cpu_ns "$yard")
sleep "$phase"
app_ns=$(($(cpu_ns "$app") - app_before))
yard_ns=$(($(cpu_ns "$yard") - yard_before))
kill "$yard" 2>/dev/null
"$program" quit >/dev/null 2>&1 || kill "$app" 2>/dev/null
wait "$app" "$yard" 2>/dev/null

awk -v app="$app_ns" -v yard="$yard_ns" -v s="$phase" 'BEGIN {
    share = 100 * app / 1e9 / s
    printf "idle in the Xfce panel, popover closed, %d s from 8 s after launch: CPU %.1f ms, %.3f %% of one core (target <= 0.05 %%)\n",
           s, app / 1e6, share
    printf "yardstick, a Qt Core program with the same one-second tick: CPU %.1f ms, %.3f %%; the app is %.2fx it\n",
           yard / 1e6, 100 * yard / 1e9 / s, (yard > 0 ? app / yard : 0)
}'
