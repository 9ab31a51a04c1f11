# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers
#
# What the scripts that bring up a real panel host have in common, sourced by each run.sh (bash,
# with or without set -u). A run.sh has two parts: the outer one finds the tools, starts an X
# server and runs the script again with --inner on a private session bus (hs_run_inner); the
# inner one starts the host and its helpers in process groups of their own (hs_start), waits for
# them on the bus, runs the program, takes the shots and ends every group (hs_stop_groups).
# Everything here is named hs_*; HS_* are the variables it sets.

# ---------------- outer part ----------------

# hs_need HINT TOOL...: fail (exit 1) unless every TOOL is a command; HINT says where to get it.
hs_need() {
  local hint=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "run.sh: $tool not found ($hint)" >&2; exit 1; }
  done
}

# hs_program NAME: the absolute path of the command NAME (found on PATH as a shell would), or a
# message and status 1.
hs_program() {
  local path
  path=$(command -v "$1") || { echo "run.sh: $1 not found" >&2; return 1; }
  echo "$(cd "$(dirname "$path")" && pwd)/$(basename "$path")"
}

# hs_xvfb LOG FIRST LAST [XVFB-ARGS...]: start Xvfb 1600x1000 on the first free display number
# from FIRST to LAST (or on FIRST alone when LAST is empty), its output to LOG, and wait up to 5 s
# for it to answer. Sets HS_DISPLAY and HS_XVFB_PID; status 1 with a message when no display was
# free or the server did not come up (then nothing is left running).
hs_xvfb() {
  local log=$1 first=$2 last=${3:-$2} n
  shift 3
  HS_DISPLAY='' HS_XVFB_PID=''
  for n in $(seq "$first" "$last"); do
    { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; } && [ "$first" != "$last" ] && continue
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp "$@" >"$log" 2>&1 &
    HS_XVFB_PID=$! HS_DISPLAY=:$n
    break
  done
  [ -n "$HS_DISPLAY" ] || { echo "run.sh: no free display from :$first to :$last" >&2; return 1; }
  hs_wait 50 xdpyinfo -display "$HS_DISPLAY" >/dev/null 2>&1 && return 0
  echo "run.sh: cannot start Xvfb on $HS_DISPLAY" >&2
  hs_stop_xvfb
  return 1
}

# hs_display WANTED LOG FIRST LAST [XVFB-ARGS...]: the X server WANTED (:N) if it answers, else a
# new Xvfb (hs_xvfb) on WANTED's number or, with WANTED empty, on a free one from FIRST to LAST.
# Sets HS_DISPLAY, and HS_XVFB_PID when it started one.
hs_display() {
  local wanted=$1 log=$2 first=$3 last=$4
  shift 4
  HS_DISPLAY=$wanted HS_XVFB_PID=
  [ -n "$wanted" ] && xdpyinfo -display "$wanted" >/dev/null 2>&1 && return 0
  if [ -n "$wanted" ]; then hs_xvfb "$log" "${wanted#:}" "" "$@"; else hs_xvfb "$log" "$first" "$last" "$@"; fi
}

# hs_stop_xvfb: end the Xvfb that hs_xvfb started, if any.
hs_stop_xvfb() {
  [ -n "${HS_XVFB_PID:-}" ] || return 0
  kill "$HS_XVFB_PID" 2>/dev/null
  wait "$HS_XVFB_PID" 2>/dev/null
  HS_XVFB_PID=
}

# hs_run_inner DAEMON-LOG [DBUS-RUN-SESSION-OPTION...] -- ARGS...: run this script again as
# "$0 --inner ARGS..." on DISPLAY=$HS_DISPLAY and a private session bus, the bus daemon's own
# output to DAEMON-LOG (empty: the caller's stderr), then end the Xvfb and exit with the inner
# part's status. The inner part gets the caller's stderr back from hs_inner.
hs_run_inner() {
  local log=$1 status
  local -a options=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  export DISPLAY=$HS_DISPLAY
  if [ -n "$log" ]; then
    dbus-run-session "${options[@]}" -- "$0" --inner "$@" 3>&2 2>"$log"
  else
    dbus-run-session "${options[@]}" -- "$0" --inner "$@" 3>&2
  fi
  status=$?
  hs_stop_xvfb
  exit $status
}

# ---------------- inner part ----------------

# hs_inner: set up the inner part: the caller's stderr back (hs_run_inner kept it on fd 3) and the
# clock for hs_elapsed.
hs_inner() {
  exec 2>&3 3>&-
  HS_T0=$(hs_now)
}

# hs_now: milliseconds since the epoch.
hs_now() { echo $(($(date +%s%N) / 1000000)); }

# hs_elapsed: seconds since hs_inner, as S.mmm.
hs_elapsed() {
  local d=$(($(hs_now) - HS_T0))
  printf '%d.%03d' $((d / 1000)) $((d % 1000))
}

HS_GROUPS=()
# hs_start LOG COMMAND...: run COMMAND in the background in a process group of its own (setsid), so
# that it ends with everything it started, its output to LOG and no input. HS_GROUPS lists the
# groups, newest last; ${HS_GROUPS[-1]} is COMMAND's pid.
hs_start() {
  local log=$1
  shift
  setsid "$@" >"$log" 2>&1 </dev/null &
  HS_GROUPS+=($!)
}

# hs_stop_groups TENTHS [PID...]: TERM every group of hs_start (newest first) and each PID (what
# the bus started, which is in no group of ours), wait up to TENTHS tenths of a second for them to
# go, KILL what is left and reap the groups.
hs_stop_groups() {
  local tenths=$1 i g p alive
  shift
  for ((i = ${#HS_GROUPS[@]} - 1; i >= 0; i--)); do kill -TERM -- "-${HS_GROUPS[i]}" 2>/dev/null; done
  for p in "$@"; do kill -TERM "$p" 2>/dev/null; done
  for ((i = 0; i < tenths; i++)); do
    alive=0
    for g in "${HS_GROUPS[@]}"; do kill -0 -- "-$g" 2>/dev/null && alive=1; done
    for p in "$@"; do
      [ -d "/proc/$p" ] && [ "$(awk '{ print $3 }' "/proc/$p/stat" 2>/dev/null)" != Z ] && alive=1
    done
    [ $alive = 0 ] && break
    sleep 0.1
  done
  for g in "${HS_GROUPS[@]}"; do kill -KILL -- "-$g" 2>/dev/null; done
  for p in "$@"; do kill -KILL "$p" 2>/dev/null; done
  for g in "${HS_GROUPS[@]}"; do wait "$g" 2>/dev/null; done
  HS_GROUPS=()
}

# hs_wait TENTHS COMMAND...: run COMMAND every tenth of a second until it succeeds, at most TENTHS
# times; the status is COMMAND's last.
hs_wait() {
  local tenths=$1 i
  shift
  for ((i = 1; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# hs_bus_names: the names on the session bus, one a line.
hs_bus_names() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.ListNames 2>/dev/null | awk '$1 == "string" { gsub(/"/, "", $2); print $2 }'
}

# hs_has_owner NAME: whether NAME has an owner on the session bus.
hs_has_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetNameOwner string:"$1" >/dev/null 2>&1
}

# hs_bus_pid NAME: the process id of NAME's owner on the session bus (nothing when it has none).
hs_bus_pid() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:"$1" 2>/dev/null | awk '$1 == "uint32" { print $2 }'
}

# hs_system_bus DIR LOG: an empty private system bus (for a host that asks logind and the like)
# listening in DIR, started with hs_start, its output to LOG. Sets HS_SYSTEM_BUS to its address.
hs_system_bus() {
  local dir=$1 log=$2
  HS_SYSTEM_BUS="unix:path=$dir/system_bus_socket"
  cat >"$dir/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>$HS_SYSTEM_BUS</listen><auth>EXTERNAL</auth>
 <policy context="default"><allow user="*"/><allow own="*"/><allow send_destination="*"/>
 <allow receive_sender="*"/></policy></busconfig>
CONF
  hs_start "$log" dbus-daemon --config-file="$dir/system-bus.conf" --nofork
  hs_wait 50 test -S "$dir/system_bus_socket"
}

# hs_xfce_panel HOME XML LOGDIR: Xfce's settings daemon (xfconfd) and xfce4-panel with HOME as
# their throw-away HOME, XML as its xfce4-panel channel, their output to LOGDIR/xfconfd.log and
# LOGDIR/panel.log. The daemon is started here rather than by the bus, so that it reads HOME's
# settings. Status 1 with a message when there is no xfconfd.
hs_xfce_panel() {
  local home=$1 xml=$2 logs=$3 xfconfd
  xfconfd=$(ls /usr/lib/*/xfce4/xfconf/xfconfd 2>/dev/null | head -1)
  [ -x "$xfconfd" ] || { echo "$0: needs xfconfd (package xfconf)" >&2; return 1; }
  mkdir -p "$home/.config/xfce4/xfconf/xfce-perchannel-xml"
  cp "$xml" "$home/.config/xfce4/xfconf/xfce-perchannel-xml/"
  local -a env=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" NO_AT_BRIDGE=1)
  hs_start "$logs/xfconfd.log" "${env[@]}" "$xfconfd"
  hs_wait 50 hs_has_owner org.xfce.Xfconf
  hs_start "$logs/panel.log" "${env[@]}" xfce4-panel --disable-wm-check
}

# hs_screen_size: the screen's width and height, "W H".
hs_screen_size() { xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }'; }

# hs_shot OUT.png [STRIP STRIP.png]: the whole screen to OUT.png and, given STRIP (WxH+X+Y), that
# part of it to STRIP.png.
hs_shot() {
  import -window root "$1" || return 1
  [ $# -lt 3 ] || convert "$1" -crop "$2" +repage "$3"
}

# hs_changed_columns BEFORE.png AFTER.png DIFF.png: where a panel strip changed between two shots:
# the widest run of changed columns (gaps of up to 8 columns bridged) as "FIRST LAST", nothing
# when no column changed. The difference picture goes to DIFF.png.
hs_changed_columns() {
  local width
  convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 2% "$3"
  width=$(identify -format %w "$3")
  convert "$3" -scale "${width}x1!" -depth 8 txt:- | awk -F'[,:]' 'NR > 1 && $0 !~ /#000000/ { print $1 }' |
    sort -n | awk '
      { c[NR] = $1 }
      END {
        if (!NR) exit
        b0 = c[1]; b1 = c[1]; x0 = c[1]
        for (i = 2; i <= NR + 1; i++) {
          if (i <= NR && c[i] <= c[i-1] + 8) continue
          if (c[i-1] - x0 > b1 - b0) { b0 = x0; b1 = c[i-1] }
          if (i <= NR) x0 = c[i]
        }
        print b0, b1
      }'
}

# hs_click_new_item BUTTONS AT OUT.png LOGDIR: click the item with each X button in BUTTONS in turn,
# OUT-click<B>.png 1.5 s after each, Escape and the pointer away in between. AT (X,Y) is where;
# when empty, the middle of what changed in the panel strip between LOGDIR/strip-before.png and
# OUT-panel.png (hs_changed_columns, at the height of a 32 px panel). Notes go to LOGDIR/items.txt.
hs_click_new_item() {
  local buttons=$1 at=$2 out=$3 logs=$4 box='' cols b
  if [ -z "$at" ]; then
    cols=$(hs_changed_columns "$logs/strip-before.png" "${out%.png}-panel.png" "$logs/strip-diff.png")
    if [ -n "$cols" ]; then
      at="$(((${cols% *} + ${cols#* }) / 2)),16" box="x ${cols% *}..${cols#* }"
    fi
  fi
  [ -n "$at" ] || { echo "run.sh: could not find the item in the panel strip; give -x X,Y" >&2; return 1; }
  echo "$(hs_elapsed) s: item at $at (box ${box:-given})" >>"$logs/items.txt"
  for b in $buttons; do
    xdotool mousemove "${at%,*}" "${at#*,}"; sleep 0.3; xdotool click "$b"; sleep 1.5
    import -window root "${out%.png}-click$b.png"
    echo "$(hs_elapsed) s: clicked button $b at $at -> ${out%.png}-click$b.png" >>"$logs/items.txt"
    xdotool key Escape; sleep 0.3; xdotool mousemove 800 600; sleep 0.5
  done
}
