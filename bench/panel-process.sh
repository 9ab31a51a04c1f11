#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# The panel app as a running process: time from start to its panel item being registered, then CPU
# time and peak memory for a while with the popover closed and a while with it open.
#
# usage: bench/panel-process.sh BUILD_DIR        (PHASE_SECONDS=60 by default)
# Runs under its own Xvfb and private session bus with a minimal watcher (sni-watcher.py), in a
# throw-away HOME whose settings say the onboarding is done.
# Start-up is measured first, STARTS times (10 by default) in turns: `hourglide`, which hands the
# panel clock over to the panel program, and that program started directly; the difference is what
# the hand-over costs.
# Targets: registered < 300 ms, the hand-over <= 5 ms; closed < 0.05 % of one core and < 40 MB; open
# < 1 % and < 60 MB;
# opening (the item's Activate to the popover's first paint, as the program itself measures it) <= 25 ms
# median, the first opening included.
# With xdotool installed, a third period measures the popover closed again after it was open.
set -uo pipefail
if [ "${1:-}" != "--inner" ]; then
    [ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
    build_dir=$(cd "$1" && pwd)
    program=$build_dir/bin/hourglide
    [ -x "$program" ] || { echo "$0: no program at $program" >&2; exit 1; }
    for tool in Xvfb dbus-run-session xdpyinfo; do
        command -v "$tool" >/dev/null || { echo "$0: needs $tool" >&2; exit 1; }
    done
    # The distribution's Python, which has the python3-dbus and python3-gi packages.
    python=/usr/bin/python3
    [ -x "$python" ] || python=python3
    "$python" -c 'import dbus, gi' 2>/dev/null || { echo "$0: needs python3-dbus and python3-gi" >&2; exit 1; }
    work=$(mktemp -d /tmp/hourglide-bench.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    display=
    for n in $(seq 150 199); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        display=:$n
        break
    done
    [ -n "$display" ] || { echo "$0: no free display" >&2; exit 1; }
    for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$display dbus-run-session -- "$0" --inner "$program" "$work" "$python"
    status=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    exit $status
fi

# ---- inside the private bus ----
program=$2
work=$3
python=$4
phase=${PHASE_SECONDS:-60}
here=$(cd "$(dirname "$0")" && pwd)
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Hourglide" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nhasCompletedOnboarding=true\n' >"$XDG_CONFIG_HOME/Hourglide/Hourglide.conf"
export QT_QPA_PLATFORM=xcb

now_ms() { echo $(($(date +%s%N) / 1000000)); }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)

: >"$work/registrations"
"$python" "$here/sni-watcher.py" "$work/registrations" &
watcher=$!
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner string:org.kde.StatusNotifierWatcher >/dev/null 2>&1 && break
    sleep 0.05
done

# Starts PROGRAM, waits for its item's registration (the next line the watcher writes) and prints
# the milliseconds from the start to it; the app keeps running as $app.
start_app() {
    local before started
    before=$(wc -l <"$work/registrations")
    started=$(now_ms)
    QT_LOGGING_RULES="hourglide.popover.debug=true" "$1" >"$work/app.log" 2>&1 &
    app=$!
    for _ in $(seq 400); do
        [ "$(wc -l <"$work/registrations")" -gt "$before" ] && break
        sleep 0.005
    done
    if [ "$(wc -l <"$work/registrations")" -le "$before" ]; then
        echo "the panel item did not register within 2 s" >&2
        kill "$app" "$watcher" 2>/dev/null
        exit 1
    fi
    echo $(($(awk -v n=$((before + 1)) 'NR == n { print $1 }' "$work/registrations") - started))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

panel_program=$(dirname "$program")/../libexec/hourglide/hourglide-panel
: >"$work/starts-hourglide"
: >"$work/starts-panel"
for _ in $(seq "${STARTS:-10}"); do
    for which in hourglide panel; do
        if [ "$which" = hourglide ]; then start_app "$program" >>"$work/starts-$which"; else
            start_app "$panel_program" >>"$work/starts-$which"; fi
        "$program" quit >/dev/null 2>&1
        wait "$app"
    done
done
through=$(median <"$work/starts-hourglide")
direct=$(median <"$work/starts-panel")
awk -v a="$through" -v b="$direct" 'BEGIN {
    printf "start to panel item registered, median: %.1f ms through hourglide, %.1f ms for the panel program alone; the hand-over %+.1f ms (targets < 300 ms, hand-over <= 5 ms)\n", a, b, a - b }'

start_app "$program" >/dev/null

measure() { # name seconds: CPU share and peak memory over the next seconds
    local before after
    before=$(ticks "$app")
    sleep "$2"
    after=$(ticks "$app")
    awk -v name="$1" -v t=$((after - before)) -v hz="$hz" -v s="$2" -v hwm="$(hwm_kb "$app")" -v rss="$(rss_kb "$app")" \
        'BEGIN { printf "%s: CPU %.3f %% of one core (%d ticks in %d s), peak RSS %.1f MB, RSS now %.1f MB\n",
                 name, 100 * t / hz / s, t, s, hwm / 1024, rss / 1024 }'
}

sleep 2 # let start-up settle
measure "popover closed (target < 0.05 %, < 40 MB)" "$phase"

# Openings through the item's Activate, as a panel sends it on a click; the same call closes it.
service=$(awk 'END { print $2 }' "$work/registrations")
openings=${OPENINGS:-15}
for _ in $(seq "$openings"); do
    for _ in 1 2; do
        dbus-send --session --type=method_call --dest="$service" /StatusNotifierItem \
            org.kde.StatusNotifierItem.Activate int32:1800 int32:10
        sleep 0.5
    done
done
grep -o 'opened and painted in [0-9]* ms' "$work/app.log" | awk '{ print $5 }' >"$work/openings"
if [ -s "$work/openings" ]; then
    sort -n "$work/openings" | awk -v first="$(head -1 "$work/openings")" \
        '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
           printf "opening, Activate to first paint: median %.1f ms, first %d ms, slowest %d ms over %d (target <= 25 ms)\n",
                  m, first, v[NR], NR }'
else
    echo "no opening was measured" >&2
fi
measure "closed after openings (target < 0.05 %)" "$phase"
"$program" open || echo "hourglide open failed" >&2
sleep 1
measure "popover open   (target < 1 %, < 60 MB)" "$phase"
# Closed again by a click elsewhere: the hidden popover must cost what a never-opened one does.
if command -v xdotool >/dev/null; then
    xdotool mousemove 5 1075 click 1
    sleep 1
    measure "closed again  (target < 0.05 %)" "$phase"
fi
"$program" quit >/dev/null 2>&1
wait "$app"
kill "$watcher" 2>/dev/null
wait "$watcher" 2>/dev/null
exit 0
