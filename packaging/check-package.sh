#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# Installs the Debian package on this machine as a user would, checks what it installed, and
# removes it again, also when a check fails:
#   packaging/check-package.sh build/hourglide_VERSION_amd64.deb VERSION
set -euo pipefail

deb=$1
version=$2
app_id=app.hourglide.Hourglide
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
apt() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

step() { printf '== %s\n' "$*"; }

step "lintian"
lintian --fail-on error,warning --display-info "$deb"

if dpkg-query -W -f='${Status}' hourglide 2>/dev/null | grep -q "install ok installed"; then
    echo "hourglide is installed already; not touching it" >&2
    exit 1
fi

scratch=$(mktemp -d)
cleanup() {
    step "removing the package"
    apt-get remove -y -qq --purge hourglide >/dev/null 2>&1 || apt remove -y -qq --purge hourglide
    rm -rf "$scratch"
}
trap cleanup EXIT

# Only what the package depends on, as the recommended extras would change this machine.
step "installing $deb"
if ! apt install -y -qq --no-install-recommends "./${deb#./}" >"$scratch/apt.log" 2>&1; then
    cat "$scratch/apt.log" >&2
    exit 1
fi

step "the installed program"
test "$(/usr/bin/hourglide --version)" = "hourglide $version"
label=$(TZ=Europe/Zagreb hourglide label --at 2026-05-23T21:41:00Z --location-zone America/Los_Angeles)
test "$label" = "Sat May 23 | 23:41 [14:41]" || { echo "unexpected label: $label" >&2; exit 1; }
hourglide label
# The command line starts without a display's libraries, nor the network's or the bus's; the
# programs beside it have them.
if ldd /usr/bin/hourglide | grep -E 'libQt6(Gui|Widgets|Svg|Network|DBus)'; then
    echo "/usr/bin/hourglide links a display's, the network's or the bus's libraries" >&2
    exit 1
fi
panel=/usr/libexec/hourglide/hourglide-panel
connect=/usr/libexec/hourglide/hourglide-connect
test -x "$panel" || { echo "no panel program at $panel" >&2; exit 1; }
test -x "$connect" || { echo "no connecting program at $connect" >&2; exit 1; }
ldd "$panel" | grep -q libQt6Widgets || { echo "$panel links no Qt Widgets" >&2; exit 1; }
if ldd "$connect" | grep -E 'libQt6(Gui|Widgets|Svg)'; then
    echo "$connect links a display's libraries" >&2
    exit 1
fi
zcat /usr/share/man/man1/hourglide.1.gz | grep -q '^\.TH HOURGLIDE 1 .*"Hourglide '"$version"'"'

step "the place table, installed as a data file"
test -s /usr/share/hourglide/places.bin
test "$(hourglide place 49.8397,24.0297 2>"$scratch/place.err")" = "Lviv, Ukraine"
test ! -s "$scratch/place.err" || { cat "$scratch/place.err" >&2; exit 1; }
hourglide search --places winterthur | grep -q $'\tWinterthur\t' || { echo "place search finds no Winterthur" >&2; exit 1; }
# No program carries a copy of it.
dpkg -L hourglide | while read -r file; do
    if [ -f "$file" ] && [ -x "$file" ] && grep -q 'Zürich (Kreis 11)' "$file"; then
        echo "$file embeds the place table" >&2
        exit 1
    fi
done

step "desktop entry and metadata"
desktop=/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic --strict "/usr/share/metainfo/$app_id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
    test -s "/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
test -s "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
for completion in /usr/share/bash-completion/completions/hourglide \
    /usr/share/zsh/vendor-completions/_hourglide /usr/share/fish/vendor_completions.d/hourglide.fish; do
    test -s "$completion"
done

step "GNOME Shell's search provider, as the session bus starts it"
ini=/usr/share/gnome-shell/search-providers/$app_id.search-provider.ini
service=/usr/share/dbus-1/services/$app_id.SearchProvider.service
grep -qx "DesktopId=$app_id.desktop" "$ini"
grep -qx "BusName=$app_id.SearchProvider" "$ini"
grep -qx "Exec=/usr/bin/hourglide search-provider" "$service"
# A bus of its own reads the installed service file; the provider it starts answers and then ends.
cat >"$scratch/search.sh" <<'SEARCH'
set -eu
call() {
    gdbus call --session --dest "$1.SearchProvider" --object-path "/${1//.//}/SearchProvider" \
        --method "org.gnome.Shell.SearchProvider2.$2" "$3"
}
ids=$(call "$1" GetInitialResultSet "['tokyo']")
case $ids in *catalog:*) ;; *) echo "no results for tokyo: $ids" >&2; exit 1;; esac
first=$(printf '%s' "$ids" | sed "s/^(\['\([^']*\)'.*/\1/")
metas=$(call "$1" GetResultMetas "['$first']")
printf '%s\n' "$metas" | grep -Eq "'Tokyo [0-2][0-9]:[0-5][0-9]'" || { echo "no Tokyo with its time: $metas" >&2; exit 1; }
printf '%s\n' "$metas" | grep -q "Asia/Tokyo'" || { echo "no zone in: $metas" >&2; exit 1; }
SEARCH
HOME=$scratch/search-home XDG_CONFIG_HOME=$scratch/search-home/.config dbus-run-session -- bash "$scratch/search.sh" "$app_id"

step "the Plasma panel widget"
widget=/usr/share/plasma/plasmoids/$app_id.PanelWidget
test -s "$widget/metadata.json"
test -s "$widget/contents/ui/main.qml"
test -s "$widget/contents/ui/PanelLabel.qml"
if command -v kpackagetool5 >/dev/null; then
    kpackagetool5 --type Plasma/Applet --show "$app_id.PanelWidget" | grep -q "Path : $widget/"
fi

# Started as a desktop would start it: the entry's Exec line, on a display and a session bus of its own,
# with a fresh home. It is up once a second start reaches it. Its first-run window is then driven by
# keyboard to its last page, where the start-at-login switch writes the autostart entry; that entry
# must start the installed program at the next login.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
autostart=$XDG_CONFIG_HOME/autostart/$app_id.desktop
exec_of() { sed -n 's/^Exec=//p' "$1" | sed 's/ %[fFuUik]//g'; }
cat >"$scratch/session.sh" <<'SESSION'
set -u
# start EXEC_LINE: starts it and waits until it answers a second start.
start() {
    bash -c "$1" &
    app=$!
    for _ in $(seq 100); do
        hourglide open 2>/dev/null && return 0
        kill -0 "$app" 2>/dev/null || { echo "the program ended early" >&2; return 1; }
        sleep 0.1
    done
    echo "the program did not answer" >&2
    return 1
}
stop() { hourglide quit && wait "$app"; }

start "$1" || exit 1
if [ "$2" = enable-autostart ]; then
    window=$(xdotool search --sync --onlyvisible --limit 1 --pid "$app" --name "Welcome to Hourglide")
    for _ in 1 2 3 4; do xdotool windowfocus --sync "$window" key Return; sleep 0.3; done
    for _ in $(seq 8); do
        [ -f "$3" ] && break
        xdotool windowfocus --sync "$window" key Tab; sleep 0.2
        xdotool windowfocus --sync "$window" key space; sleep 0.3
    done
    [ -f "$3" ] || { echo "the start-at-login switch wrote no autostart entry" >&2; stop; exit 1; }
fi
stop
SESSION

step "starting from the desktop entry, switching on start at login"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- bash "$scratch/session.sh" "$(exec_of "$desktop")" enable-autostart "$autostart"
desktop-file-validate "$autostart"
test "$(exec_of "$autostart")" = /usr/bin/hourglide || { echo "autostart Exec: $(exec_of "$autostart")" >&2; exit 1; }

step "starting from the autostart entry"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- bash "$scratch/session.sh" "$(exec_of "$autostart")" - -
echo "package checks passed"
