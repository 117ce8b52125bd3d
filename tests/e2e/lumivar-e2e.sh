#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end checks of the real lumivar executable. Each run gets a private X
# server (Xvfb) with the openbox window manager, a fresh HOME and XDG
# directories, drives the program with xdotool as a user would (keys, window
# moves) and checks the settings file it leaves behind and its exit code.
#
# Usage: lumivar-e2e.sh LUMIVAR CASE
#        lumivar-e2e.sh --list   (the cases, one a line)
# Exit status: 0 passed, 1 failed, 77 skipped (the check cannot be made here).
#
# The program's browser windows start at a public address. Nothing may leave
# the machine: the web engine gets host-resolver rules that resolve no name,
# and where the system allows it the program runs in a network namespace of
# its own that has no network at all.
set -uo pipefail

# The cases, each run by its function case_<name with underscores>. This is
# the one list: the usage text prints it and tests/CMakeLists.txt reads it
# (--list) to make one test of each.
cases=(
    first-run placement-roundtrip viewmode-rounding browser-windows
    unwritable-settings corrupt-settings unparsable-settings lock-directory
    lock-garbage oversized-placement sysinfo-normal-user signal-term
    signal-int signal-hup signal-term-twice signal-term-burst signal-int-twice
    signal-term-large signal-term-browsers x-server-lost maximized-roundtrip
    about-native-children browser-dialog viewmode-by-keyboard atspi-bus
    placement-mirrored alt-tab-browser german-menus screen-reader-about
    screen-reader-back screen-reader-splitter screen-reader-viewmodes
    screen-reader-focus
)

usage() {
    echo "usage: $0 LUMIVAR CASE | $0 --list"
    echo "  CASE: ${cases[*]}"
}

if [ "${1:-}" = --list ] && [ $# -eq 1 ]; then
    printf '%s\n' "${cases[@]}"
    exit 0
fi
if [ $# -ne 2 ]; then
    usage >&2
    exit 2
fi
exe=$1
case_name=$2
case " ${cases[*]} " in
*" $case_name "*) ;;
*)
    echo "unknown case $case_name" >&2
    usage >&2
    exit 2
    ;;
esac
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb openbox xdotool xprop xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/deps.sh test installs it)"
        exit 77
    fi
done
if [ ! -x "$exe" ]; then
    echo "FAIL: no executable at $exe"
    exit 1
fi

# Qt's logical DPI on an X server without Xft.dpi is 96: 15 twips a pixel.
readonly DPI=96

scratch_name=lumivar-e2e
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$here/common.sh"
export QT_QPA_PLATFORM=xcb
export LUMIVAR_TRACE_STARTUP=1

xvfb_pid=
wm_pid=
pid=
run=0
immutable=()

cleanup() {
    local p
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        for p in $(descendants "$pid") "$pid"; do kill -9 "$p" 2>/dev/null; done
    fi
    [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -s "$root/bus.pid" ] && kill "$(cat "$root/bus.pid")" 2>/dev/null
    wait 2>/dev/null
    for p in "${immutable[@]}"; do chattr -i "$p" 2>/dev/null; done
    chmod -R u+w "$root" 2>/dev/null
    [ -n "${E2E_KEEP:-}" ] && { echo "kept $root"; return; }
    rm -rf "$root"
}
trap cleanup EXIT

windows_report() {
    local w
    [ -n "${DISPLAY:-}" ] || return
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
        if xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; then
            echo "  window $w: $(xprop -id "$w" WM_NAME _NET_WM_WINDOW_TYPE 2>/dev/null | tr '\n' ' ')"
            echo "    outer geometry: $(outer_geometry "$w")"
        fi
    done
}

fail() {
    echo "FAIL [$case_name]: $*"
    echo "--- windows of pid ${pid:-none}:"
    windows_report
    report_stderr
    echo "--- settings file $conf:"
    if [ -f "$conf" ]; then
        if [ "$(stat -c %s "$conf")" -gt 65536 ]; then
            echo "  ($(stat -c %s "$conf") bytes; its [Settings] section:)"
            awk '/^\[/ { section = $0 } section == "[Settings]"' "$conf" | sed 's/^/  /'
        elif LC_ALL=C grep -q '[^[:print:][:space:]]' "$conf"; then
            od -c "$conf" | head -20 | sed 's/^/  /'
        else
            sed 's/^/  /' "$conf"
        fi
    else
        echo "  (none)"
    fi
    exit 1
}

# --- X server and window manager ----------------------------------------------

# Starts a private X server and openbox on it; true when both are up.
try_display() {
    start_x_server || return 1
    export DISPLAY=$xdisplay
    for _ in $(seq 100); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.05
    done
    openbox --sm-disable >"$root/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

start_display() {
    local attempt
    for attempt in 1 2 3; do
        if try_display; then
            log "display $DISPLAY with openbox; network isolation: ${isolate[*]:-host-resolver rules only}"
            return
        fi
        log "X server or openbox did not start (attempt $attempt):"
        sed 's/^/  xvfb: /' "$root/xvfb.log"
        sed 's/^/  openbox: /' "$root/openbox.log"
        kill "$wm_pid" "$xvfb_pid" 2>/dev/null
        wait "$wm_pid" "$xvfb_pid" 2>/dev/null
        wm_pid=
        xvfb_pid=
    done
    fail "no X server with openbox after three attempts"
}

# --- windows ------------------------------------------------------------------

# The window's outer rectangle, frame included, in pixels: "x y width height".
outer_geometry() {
    local info ext l r t b x y w h
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${ext:-0,0,0,0}"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

window_type() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.*= *\([A-Z_]*\).*/\1/p'
}

window_title() {
    xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p'
}

override_redirect() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'
}

# Visible top-level windows of the program of the given type, one id a line
# (pop-ups left out).
visible_windows() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        override_redirect "$w" && continue
        [ "$(window_type "$w")" = "$1" ] && echo "$w"
    done
}

# Visible pop-up windows of the program (menus): override-redirect windows.
# Their window type hint is not reliable: Qt marks a re-created menu NORMAL.
visible_popups() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        override_redirect "$w" && echo "$w"
    done
}

# Arguments are passed on to the program.
start_lumivar() {
    run=$((run + 1))
    "${isolate[@]}" "$exe" "$@" >"$root/stdout.$run" 2>"$root/stderr.$run" &
    pid=$!
    log "run $run: started $exe as pid $pid"
}

# Waits for the main window: framed by the window manager, the splash gone.
wait_main_window() {
    local deadline=$((SECONDS + 90)) w
    main=
    while [ $SECONDS -lt $deadline ]; do
        alive || fail "the program ended before its main window showed"
        if [ -z "$(visible_windows _NET_WM_WINDOW_TYPE_SPLASH)" ]; then
            for w in $(visible_windows _NET_WM_WINDOW_TYPE_NORMAL); do
                if [ "$(window_title "$w")" = Lumivar ] &&
                    xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
                    main=$w
                    log "main window $main at $(outer_geometry "$main")"
                    return
                fi
            done
        fi
        sleep 0.1
    done
    fail "no main window within 90 s"
}

# Waits until the window's outer rectangle is the one given.
wait_geometry() {
    local want=$1 deadline=$((SECONDS + 15)) now seen=
    while [ $SECONDS -lt $deadline ]; do
        now=$(outer_geometry "$main")
        [ "$now" = "$want" ] && return
        case " $seen " in *" [$now] "*) ;; *) seen="$seen [$now]" ;; esac
        sleep 0.1
    done
    fail "outer geometry (x y w h) is [$now], expected [$want]; seen:$seen"
}

# Waits until the window's outer rectangle stays the same for half a second.
stable_geometry() {
    local last="" now same=0 deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
        now=$(outer_geometry "$main")
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ $same -ge 5 ] && { echo "$now"; return; }
        else
            same=0
        fi
        last=$now
        sleep 0.1
    done
    fail "the main window did not settle (last [$now])"
}

# Samples the window's outer rectangle until it has stayed the same for half a
# second; fails if any sample differs from the one given, so a window that is
# mapped at one place or size and then moved or resized is caught.
expect_geometry_throughout() {
    local want=$1 now same=0 deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
        now=$(outer_geometry "$main")
        [ "$now" = "$want" ] || fail "the main window was at [$now], expected [$want] from the start"
        same=$((same + 1))
        [ $same -ge 5 ] && return
        sleep 0.1
    done
}

maximized() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ'
}

# Opens a menu of the main window by its access key (alt+f, alt+v) and picks
# an item by its access key, as a user at the keyboard would.
menu_command() {
    local menu=$1 item=$2 try
    for try in 1 2 3; do
        xdotool windowactivate --sync "$main" >/dev/null 2>&1
        press "$menu"
        for _ in $(seq 50); do
            if [ -n "$(visible_popups)" ]; then
                press "$item"
                log "menu $menu, item $item"
                return
            fi
            sleep 0.1
        done
        log "menu $menu did not open (try $try)"
        xdotool key Escape
    done
    fail "the menu $menu did not open"
}

# Presses a key or a chord ("alt+f", "Return") as xdotool types it; with a
# screen reader listening, as a person does: each key held a moment, so that
# the keys reach the program in their order (the reader sees every key before
# the program gets it).
held_keys=
press() {
    if [ -z "$held_keys" ]; then
        xdotool key --clearmodifiers "$1"
        return
    fi
    local keys k
    IFS=+ read -r -a keys <<<"$1"
    for k in "${keys[@]}"; do
        xdotool keydown "$k"
        sleep 0.2
    done
    for ((k = ${#keys[@]} - 1; k >= 0; k--)); do
        xdotool keyup "${keys[k]}"
        sleep 0.2
    done
}

close_main_window() {
    menu_command alt+f c
    wait_exit
    [ "$status" -eq 0 ] || fail "exit status $status after File > Close, expected 0"
}

# --- settings file --------------------------------------------------------------

twips_to_px() {
    echo $((($1 * DPI + 720) / 1440))
}

px_to_twips() {
    echo $(($1 * 1440 / DPI))
}

# The stored placement must be the given outer rectangle in twips.
expect_stored_placement() {
    local x y w h
    read -r x y w h <<<"$1"
    expect_setting MainLeft "$(px_to_twips "$x")"
    expect_setting MainTop "$(px_to_twips "$y")"
    expect_setting MainWidth "$(px_to_twips "$w")"
    expect_setting MainHeight "$(px_to_twips "$h")"
}

default_outer="$(twips_to_px 1000) $(twips_to_px 1000) $(twips_to_px 6500) $(twips_to_px 6500)"

# A window left where it opened with no placement stored stores the defaults
# it was given, not the same again through whole pixels.
expect_stored_defaults() {
    expect_setting MainLeft 1000
    expect_setting MainTop 1000
    expect_setting MainWidth 6500
    expect_setting MainHeight 6500
}

# --- the cases -------------------------------------------------------------------

case_first_run() {
    start_lumivar
    wait_main_window
    expect_geometry_throughout "$default_outer"
    close_main_window
    expect_stored_defaults
    expect_setting ViewMode 0
}

case_placement_roundtrip() {
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    xdotool windowmove --sync "$main" 310 205
    xdotool windowsize --sync "$main" 642 477
    local moved
    moved=$(stable_geometry)
    log "moved and resized to $moved"
    [ "$moved" != "$default_outer" ] || fail "the window did not move"
    close_main_window
    expect_stored_placement "$moved"

    start_lumivar
    wait_main_window
    wait_geometry "$moved"
    close_main_window
    expect_stored_placement "$moved"
}

# The placement is screen geometry: a run mirrored by Qt's -reverse opens
# where a left-to-right run left the window and stores what it sees, and the
# next left-to-right run opens there.
case_placement_mirrored() {
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    xdotool windowmove --sync "$main" 290 215
    xdotool windowsize --sync "$main" 662 463
    local moved again
    moved=$(stable_geometry)
    close_main_window
    expect_stored_placement "$moved"

    start_lumivar -reverse
    wait_main_window
    wait_geometry "$moved"
    grep -q '^lumivar-startup main-mirrored ' "$root/stderr.$run" ||
        fail "the window under -reverse is not mirrored"
    xdotool windowmove --sync "$main" 340 255
    again=$(stable_geometry)
    [ "$again" != "$moved" ] || fail "the mirrored window did not move"
    close_main_window
    expect_stored_placement "$again"

    start_lumivar
    wait_main_window
    wait_geometry "$again"
    grep -q '^lumivar-startup main-mirrored ' "$root/stderr.$run" &&
        fail "the window without -reverse is mirrored"
    close_main_window
    expect_stored_placement "$again"
}

case_maximized_roundtrip() {
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    # A double click on the title bar maximizes the window under openbox.
    local x y w h bounds
    read -r x y w h <<<"$(outer_geometry "$main")"
    xdotool mousemove --sync $((x + w / 2)) $((y + 8)) click --repeat 2 --delay 80 1
    for _ in $(seq 100); do
        maximized "$main" && break
        sleep 0.1
    done
    maximized "$main" || fail "the window did not maximize"
    bounds=$(stable_geometry)
    log "maximized to $bounds"
    close_main_window
    expect_stored_placement "$bounds"

    # The next run opens a normal window with those bounds, from the first sight.
    start_lumivar
    wait_main_window
    expect_geometry_throughout "$bounds"
    maximized "$main" && fail "the window opened maximized"
    close_main_window
    expect_stored_placement "$bounds"
}

# Only windows have native windows: the About box must not turn the main
# window's menu bar and client area into X windows of their own.
case_about_native_children() {
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    local before after box=
    before=$(xwininfo -children -id "$main" | sed -n 's/^ *\([0-9]*\) child.*/\1/p')
    menu_command alt+h a
    for _ in $(seq 100); do
        for w in $(visible_windows _NET_WM_WINDOW_TYPE_DIALOG); do box=$w; done
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no About box after Help > About"
    log "About box $box: $(window_title "$box")"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1
    xdotool key --clearmodifiers Return
    for _ in $(seq 100); do
        [ -z "$(visible_windows _NET_WM_WINDOW_TYPE_DIALOG)" ] && break
        sleep 0.1
    done
    [ -z "$(visible_windows _NET_WM_WINDOW_TYPE_DIALOG)" ] || fail "the About box did not close"
    after=$(xwininfo -children -id "$main" | sed -n 's/^ *\([0-9]*\) child.*/\1/p')
    log "child windows of the main window: ${before:-0} before, ${after:-0} after the About box"
    [ "${after:-0}" -eq 0 ] || fail "the main window has ${after} child windows after the About box"
    close_main_window
}

# Under German the menus are the catalogue's: Datei (Alt+D) > Schließen (C)
# closes the window, where the English menus have no Alt+D at all.
case_german_menus() {
    LANG=de_DE.UTF-8 start_lumivar
    wait_main_window
    menu_command alt+d c
    wait_exit
    [ "$status" -eq 0 ] || fail "exit status $status after Datei > Schließen, expected 0"
    expect_setting ViewMode 0
}

case_viewmode_rounding() {
    write_settings "ViewMode=2.5"
    start_lumivar
    wait_main_window
    close_main_window
    expect_setting ViewMode 2
}

# The view mode changed and stored with the keyboard alone: Tab from the list
# pane (which has the focus when the window opens) to the toolbar, End to its
# last button (View Details), Left to View List, Space presses it; File >
# Close by its access keys stores the mode.
case_viewmode_by_keyboard() {
    start_lumivar
    wait_main_window
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    xdotool key --clearmodifiers Tab End Left space
    log "keys Tab End Left space"
    close_main_window
    expect_setting ViewMode 2
}

# What a screen reader finds over the AT-SPI bus of a session bus started for
# the program: its frames with none, one and five browser windows open (never
# one named "Offscreen"), no hidden object among the shown ones of the main
# and a browser window, and the Toggle action of View List, which presses
# the button as a click does and stores the mode at the close.
case_atspi_bus() {
    start_session_bus
    start_lumivar
    wait_main_window
    local atspi=(/usr/bin/python3 "$here/atspi-check.py")
    "${atspi[@]}" frames "$pid" 0 || fail "the frames with no browser window"
    local n
    for n in 1 2 3 4 5; do
        open_browser_window $((n + 1))
        if [ $n -eq 1 ]; then
            "${atspi[@]}" frames "$pid" 1 || fail "the frames with one browser window"
            "${atspi[@]}" hidden "$pid" || fail "hidden objects among the shown ones"
        fi
    done
    "${atspi[@]}" frames "$pid" 5 || fail "the frames with five browser windows"
    "${atspi[@]}" toggle "$pid" || fail "the Toggle action of View List"
    close_main_window
    expect_setting ViewMode 2
}

# --- screen reader ----------------------------------------------------------------

# A session bus of its own for the program and the AT-SPI bus; the program
# reads itself to it from the start.
start_session_bus() {
    if ! command -v dbus-daemon >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        [ ! -e /usr/libexec/at-spi-bus-launcher ]; then
        echo "SKIP: dbus, at-spi2-core or python3-pyatspi is missing (scripts/deps.sh test)"
        exit 77
    fi
    local bus
    bus=$(dbus-daemon --session --fork --print-pid=3 --print-address --nopidfile \
        --address="unix:path=$root/session-bus" 3>"$root/bus.pid") ||
        fail "no session bus"
    export DBUS_SESSION_BUS_ADDRESS=$bus
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # The bus the accessibility launcher starts may be an abstract socket,
    # which a network namespace of its own would not reach.
    isolate=()
}

# Starts the orca screen reader on the session bus, its speech written to
# $spoken, one utterance a line, by a speech-dispatcher module of its own in
# place of a voice; true once orca speaks.
spoken=
orca_pid=
start_screen_reader() {
    if ! command -v orca >/dev/null || ! command -v speech-dispatcher >/dev/null ||
        [ ! -x /usr/lib/speech-dispatcher-modules/sd_generic ]; then
        echo "SKIP: orca or speech-dispatcher is missing (scripts/deps.sh test)"
        exit 77
    fi
    # Orca runs once a user: a second one refuses to start, and "orca
    # --replace" would kill the first, which may be the user's own screen
    # reader or another copy of this case. Both cases hold one lock in ctest;
    # a screen reader running anyway means the case cannot be checked here.
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: a screen reader (orca) already runs for this user"
        exit 77
    fi
    spoken=$root/spoken
    : >"$spoken"
    local home=$root/orca-home
    mkdir -p "$home/.config/speech-dispatcher/modules"
    cat >"$home/.config/speech-dispatcher/modules/logger.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
GenericCmdDependency "printf"
AddVoice "en" "MALE1" "logger"
GenericLanguage "en" "en" "utf-8"
GenericStripPunctChars ""
GenericRecodeFallback "?"
CONF
    cat >"$home/.config/speech-dispatcher/speechd.conf" <<CONF
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
AudioOutputMethod "libao"
LogLevel 3
CONF
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR GTK_USE_PORTAL=0 \
        orca >"$root/orca.log" 2>&1 &
    orca_pid=$!
    for _ in $(seq 300); do
        grep -q 'Screen reader on' "$spoken" 2>/dev/null && break
        if ! kill -0 "$orca_pid" 2>/dev/null; then
            if grep -q 'Another screen reader process' "$root/orca.log"; then
                echo "SKIP: a screen reader (orca) started for this user meanwhile"
                exit 77
            fi
            fail "orca ended: $(tail -5 "$root/orca.log")"
        fi
        sleep 0.1
    done
    grep -q 'Screen reader on' "$spoken" || fail "orca did not speak within 30 s"
    held_keys=1
    log "orca speaks into $spoken"
}

# What orca has said since the line count `from`, waited for until it holds
# `want` (a grep pattern) or has been quiet for two seconds after it.
said_since() {
    local from=$1 want=$2 deadline=$((SECONDS + 20)) before=-1 now quiet=0
    while [ $SECONDS -lt $deadline ]; do
        now=$(wc -l <"$spoken")
        if tail -n +$((from + 1)) "$spoken" | grep -q -- "$want"; then
            [ "$now" = "$before" ] && quiet=$((quiet + 1)) || quiet=0
            [ $quiet -ge 10 ] && break
        fi
        before=$now
        sleep 0.2
    done
    tail -n +$((from + 1)) "$spoken"
}

# Opening the About box, orca says its caption, then what the box shows.
case_screen_reader_about() {
    start_session_bus
    start_screen_reader
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    local from said
    from=$(wc -l <"$spoken")
    menu_command alt+h a
    for _ in $(seq 200); do
        [ -n "$(visible_windows _NET_WM_WINDOW_TYPE_DIALOG)" ] && break
        sleep 0.1
    done
    [ -n "$(visible_windows _NET_WM_WINDOW_TYPE_DIALOG)" ] || fail "no About box after Help > About"
    said=$(said_since "$from" 'push button')
    log "orca said: $(tr '\n' '|' <<<"$said")"
    local text
    for text in 'About Lumivar dialog' 'Lumivar' 'Version 1.0.0' 'App Description' 'Warning' \
        'OK push button'; do
        grep -q -- "$text" <<<"$said" || fail "orca did not say \"$text\" for the About box"
    done
    press Escape
    close_main_window
}

# Back and Forward in a browser window, with the focus in the address box and
# the address history opened and closed once: orca says no word of the closed
# history ("List with 2 items", read after a move of the history while the
# list kept a place of its own), and over the bus the address field alone
# claims the focus, the history's entries neither the screen, the focus nor
# the selection.
case_screen_reader_back() {
    start_session_bus
    start_screen_reader
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    local browser first title from said key want
    settled_browser_window
    first=$title
    xdotool windowactivate --sync "$browser" >/dev/null 2>&1
    press alt+a
    xdotool type --delay 150 'about:blank'
    press Return
    for _ in $(seq 300); do
        title=$(window_title "$browser")
        [ "$title" != "$first" ] && [ "$title" != "Working..." ] && break
        sleep 0.1
    done
    [ "$title" != "$first" ] || fail "the second address did not load"
    /usr/bin/python3 "$here/atspi-check.py" focus "$pid" text Address ||
        fail "the focus claims in the address box"
    press alt+Down
    for _ in $(seq 100); do
        [ -n "$(visible_popups)" ] && break
        sleep 0.1
    done
    [ -n "$(visible_popups)" ] || fail "Alt+Down did not open the address history"
    press Escape
    for _ in $(seq 100); do
        [ -z "$(visible_popups)" ] && break
        sleep 0.1
    done
    [ -z "$(visible_popups)" ] || fail "Escape did not close the address history"
    for key in alt+Left alt+Right; do
        [ "$key" = alt+Left ] && want=$first || want=$title
        from=$(wc -l <"$spoken")
        press "$key"
        for _ in $(seq 300); do
            [ "$(window_title "$browser")" = "$want" ] && break
            sleep 0.1
        done
        [ "$(window_title "$browser")" = "$want" ] || fail "$key did not go to \"$want\""
        # Orca echoes the keys ("left alt"); what it says on follows soon after.
        said=$(said_since "$from" 'alt')
        log "orca said after $key: $(tr '\n' '|' <<<"$said")"
        grep -q 'List with' <<<"$said" &&
            fail "orca read the closed address history: $(tr '\n' '|' <<<"$said")"
        /usr/bin/python3 "$here/atspi-check.py" focus "$pid" text Address ||
            fail "the focus claims after $key"
    done
    close_main_window
}

# Over the bus, one object claims the focus wherever the keyboard is: the
# page's document as the browser window opens, the address field after
# Alt+A, the main window's list pane while that window is active, the address
# field again back in the browser window, and the document after a click into
# the page.
case_screen_reader_focus() {
    start_session_bus
    start_lumivar
    wait_main_window
    local browser title x y w h
    settled_browser_window
    local focus=(/usr/bin/python3 "$here/atspi-check.py" focus "$pid")
    xdotool windowactivate --sync "$browser" >/dev/null 2>&1
    "${focus[@]}" "document web" "$title" || fail "the focus claims in the page"
    press alt+a
    "${focus[@]}" text Address || fail "the focus claims in the address box"
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    "${focus[@]}" list ListView || fail "the focus claims in the main window"
    xdotool windowactivate --sync "$browser" >/dev/null 2>&1
    "${focus[@]}" text Address || fail "the focus claims back in the browser window"
    read -r x y w h <<<"$(outer_geometry "$browser")"
    xdotool mousemove --sync $((x + w / 2)) $((y + h * 3 / 4)) click 1
    "${focus[@]}" "document web" "$title" || fail "the focus claims after a click into the page"
    close_main_window
}

# The last whole number orca said alone on a line of `$1` (what said_since
# gave), as it says a value that changed; empty if it said none.
said_number() {
    sed -n 's/^\([0-9][0-9]*\)\.\{0,1\}$/\1/p' <<<"$1" | tail -n 1
}

# F8 gives the splitter the keyboard: orca says its name, its role and where
# it stands, the left pane's share of the window in percent; each arrow press
# then says the share after the move, and Escape the share it puts back.
case_screen_reader_splitter() {
    start_session_bus
    start_screen_reader
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    local from said start right further back
    from=$(wc -l <"$spoken")
    press F8
    said=$(said_since "$from" 'Splitter split pane [0-9]')
    log "orca said after F8: $(tr '\n' '|' <<<"$said")"
    start=$(sed -n 's/.*Splitter split pane \([0-9][0-9]*\).*/\1/p' <<<"$said" | head -n 1)
    [ -n "$start" ] || fail "orca did not say the splitter's name, role and position after F8: $said"
    # The default split, 1965 twips in a window 6500 wide: about 30%.
    [ "$start" -ge 25 ] && [ "$start" -le 35 ] ||
        fail "orca said the split is at $start, expected the left pane's share of about 30 percent"
    from=$(wc -l <"$spoken")
    press Right
    said=$(said_since "$from" '^[0-9]')
    log "orca said after Right: $(tr '\n' '|' <<<"$said")"
    right=$(said_number "$said")
    [ -n "$right" ] && [ "$right" -gt "$start" ] ||
        fail "orca said \"$said\" after Right, expected a share larger than $start"
    from=$(wc -l <"$spoken")
    press shift+Right
    said=$(said_since "$from" '^[0-9]')
    log "orca said after Shift+Right: $(tr '\n' '|' <<<"$said")"
    further=$(said_number "$said")
    [ -n "$further" ] && [ "$further" -gt $((right + 5)) ] ||
        fail "orca said \"$said\" after Shift+Right, expected a share well beyond $right"
    from=$(wc -l <"$spoken")
    press Escape
    said=$(said_since "$from" "^$start")
    log "orca said after Escape: $(tr '\n' '|' <<<"$said")"
    back=$(said_number "$said")
    [ "$back" = "$start" ] || fail "orca said \"$said\" after Escape, expected the share $start again"
    close_main_window
}

# The list pane read in each of its view modes while orca runs: from the list
# pane, which has the focus when the window opens, Tab to the toolbar, End to
# View Details and each view button from there to View Large Icons pressed in
# turn; Shift+Tab back to the pane, which orca names; then the View menu's
# mode items. Over the bus, in the report mode and in an icon mode, no hidden
# object hangs among the shown ones and the two panes read as an empty tree
# and an empty list (a tree in the report mode); the program says nothing of
# the reading on standard error, and File > Close stores the large-icon mode.
case_screen_reader_viewmodes() {
    start_session_bus
    start_screen_reader
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    local atspi=(/usr/bin/python3 "$here/atspi-check.py") from said key
    press Tab
    press End
    press space
    "${atspi[@]}" hidden "$pid" || fail "hidden objects among the shown ones in details mode"
    "${atspi[@]}" panes "$pid" tree || fail "the panes' reading in details mode"
    for key in Left space Left space Left space; do
        press "$key"
    done
    "${atspi[@]}" hidden "$pid" || fail "hidden objects among the shown ones in large-icon mode"
    "${atspi[@]}" panes "$pid" list || fail "the panes' reading in large-icon mode"
    from=$(wc -l <"$spoken")
    press shift+Tab
    said=$(said_since "$from" 'ListView')
    log "orca said back in the list pane: $(tr '\n' '|' <<<"$said")"
    grep -q 'ListView' <<<"$said" || fail "orca did not name the list pane back in it: $said"
    for key in d m l g; do
        menu_command alt+v "$key"
    done
    close_main_window
    expect_setting ViewMode 0
    if grep -E 'QAccessible|invalid index|invalid tree cell' "$root/stderr.$run"; then
        fail "reading the list pane printed warnings on standard error"
    fi
}

# View > Web Browser, and a wait until the browser window's start address
# has ended (no name resolves): sets the caller's `browser` (the window) and
# `title` (its caption then).
settled_browser_window() {
    open_browser_window 2
    browser=$(visible_windows _NET_WM_WINDOW_TYPE_NORMAL | grep -vx "$main" | head -n 1)
    [ -n "$browser" ] || fail "no browser window after View > Web Browser"
    for _ in $(seq 300); do
        title=$(window_title "$browser")
        case "$title" in "" | "Working...") sleep 0.1 ;; *) break ;; esac
    done
}

# View > Web Browser, then a wait (30 s at most) until `want` ordinary windows
# show; the caller checks how many did.
open_browser_window() {
    local want=$1
    menu_command alt+v w
    for _ in $(seq 300); do
        [ "$(visible_windows _NET_WM_WINDOW_TYPE_NORMAL | wc -l)" -ge "$want" ] && break
        alive || fail "the program ended after View > Web Browser"
        sleep 0.1
    done
}

case_browser_windows() {
    start_lumivar
    wait_main_window
    local n want browsers w
    for n in 1 2; do
        want=$((n + 1))
        open_browser_window $want
        [ "$(visible_windows _NET_WM_WINDOW_TYPE_NORMAL | wc -l)" -eq $want ] ||
            fail "expected $want windows after View > Web Browser $n times"
    done
    # Let both navigations end (no name resolves, so each shows an error page).
    for _ in $(seq 300); do
        browsers=0
        for w in $(visible_windows _NET_WM_WINDOW_TYPE_NORMAL); do
            [ "$w" = "$main" ] && continue
            case "$(window_title "$w")" in "" | "Working...") ;; *) browsers=$((browsers + 1)) ;; esac
        done
        [ $browsers -eq 2 ] && break
        sleep 0.1
    done
    log "browser windows settled: $browsers of 2 show a page title"
    local placement children
    placement=$(stable_geometry)
    children=$(descendants "$pid" | tr '\n' ' ')
    log "engine processes: ${children:-none}"
    close_main_window
    # Left where it opened, it stores the defaults it was given.
    if [ "$placement" = "$default_outer" ]; then
        expect_stored_defaults
    else
        expect_stored_placement "$placement"
    fi
    expect_setting ViewMode 0
    # The engine's start-up report and the error page's console stay off
    # standard error.
    if grep -E 'qt\.webenginecontext|crbug/1173575' "$root/stderr.$run"; then
        fail "the engine's own messages reached standard error"
    fi
    for _ in $(seq 100); do
        left=
        for p in $children; do kill -0 "$p" 2>/dev/null && left="$left $p"; done
        [ -z "$left" ] && break
        sleep 0.1
    done
    [ -z "$left" ] || fail "processes of the program still run after it ended:$left"
}

# A page in a browser window asks one question after another; the main window
# still takes File > Close, which ends the browser window under its dialog,
# stores the settings and ends the program.
case_browser_dialog() {
    start_lumivar
    wait_main_window
    local browser=
    stable_geometry >/dev/null
    menu_command alt+v w
    for _ in $(seq 300); do
        browser=$(visible_windows _NET_WM_WINDOW_TYPE_NORMAL | grep -vx "$main" | head -n 1)
        [ -n "$browser" ] && break
        alive || fail "the program ended after View > Web Browser"
        sleep 0.1
    done
    [ -n "$browser" ] || fail "no browser window after View > Web Browser"
    # The start address ends first (no name resolves): its end would put it
    # back into the address box.
    for _ in $(seq 300); do
        case "$(window_title "$browser")" in "" | "Working...") sleep 0.1 ;; *) break ;; esac
    done
    xdotool windowactivate --sync "$browser" >/dev/null 2>&1
    xdotool key alt+a
    xdotool type --delay 5 \
        'data:text/html,<title>Asking</title><script>setTimeout(()=>{for(;;)alert(1)},0)</script>'
    xdotool key Return
    for _ in $(seq 300); do
        [ -n "$(visible_windows _NET_WM_WINDOW_TYPE_DIALOG)" ] && break
        alive || fail "the program ended while the page loaded"
        sleep 0.1
    done
    [ -n "$(visible_windows _NET_WM_WINDOW_TYPE_DIALOG)" ] || fail "the page's dialog did not show"
    log "the page's dialog is up"
    close_main_window
    # Stored, not compared: where the first placement lands is the business of
    # the placement cases.
    local key
    for key in MainLeft MainTop MainWidth MainHeight; do
        [[ "$(setting "$key")" =~ ^[0-9]+$ ]] || fail "$key not stored: '$(setting "$key")'"
    done
    expect_setting ViewMode 0
}

# A browser window that the main window covers is reached again from the
# keyboard: Alt+Tab (openbox's window switcher) makes it the active window.
case_alt_tab_browser() {
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    local browser='' active=''
    open_browser_window 2
    browser=$(visible_windows _NET_WM_WINDOW_TYPE_NORMAL | grep -vx "$main" | head -n 1)
    [ -n "$browser" ] || fail "no browser window after View > Web Browser"
    # The main window over the whole browser window.
    xdotool windowmove --sync "$main" 0 0 >/dev/null 2>&1
    xdotool windowsize --sync "$main" 1200 1000 >/dev/null 2>&1
    local try
    for try in 1 2 3; do
        # The main window active, then Alt+Tab; a switch the window manager
        # did not see on a loaded machine is tried again from the start.
        xdotool windowactivate --sync "$main" >/dev/null 2>&1
        for _ in $(seq 100); do
            [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] && break
            sleep 0.1
        done
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] ||
            fail "the main window did not become active"
        log "main window $main active over browser window $browser (try $try)"
        xdotool key --clearmodifiers alt+Tab
        for _ in $(seq 50); do
            active=$(xdotool getactivewindow 2>/dev/null)
            [ "$active" = "$browser" ] && break 2
            sleep 0.1
        done
    done
    [ "$active" = "$browser" ] || fail "Alt+Tab made window '$active' active, not the browser window $browser"
    # The window manager says so too.
    xprop -root _NET_ACTIVE_WINDOW | grep -qi "$(printf '0x%x' "$browser")" ||
        fail "_NET_ACTIVE_WINDOW is not the browser window: $(xprop -root _NET_ACTIVE_WINDOW)"
    log "Alt+Tab reached the browser window"
    close_main_window
}

case_unwritable_settings() {
    write_settings "MainLeft=1500" "MainTop=1200" "MainWidth=7200" "MainHeight=6000" "ViewMode=1"
    cp "$conf" "$root/before.conf"
    # Mode bits do not stop root; the immutable attribute does.
    if [ "$(id -u)" -eq 0 ]; then
        chattr +i "$conf" 2>/dev/null && immutable+=("$conf")
        chattr +i "$conf_dir" 2>/dev/null && immutable+=("$conf_dir")
    else
        chmod a-w "$conf" "$conf_dir"
    fi
    if touch "$conf_dir/probe" 2>/dev/null || { : >>"$conf"; } 2>/dev/null; then
        echo "SKIP: cannot make the settings file unwritable here (file system without chattr?)"
        exit 77
    fi
    start_lumivar
    wait_main_window
    wait_geometry "100 80 480 400"
    close_main_window
    cmp -s "$conf" "$root/before.conf" || fail "the unwritable settings file changed"
    local lines
    lines=$(grep -cF "$conf" "$root/stderr.$run")
    [ "$lines" -eq 1 ] ||
        fail "expected one line on standard error naming $conf, found $lines"
    log "reported: $(grep -F "$conf" "$root/stderr.$run")"
}

case_corrupt_settings() {
    mkdir -p "$conf_dir"
    cp "$here/fixtures/garbage.conf" "$conf"
    start_lumivar
    wait_main_window
    wait_geometry "$default_outer"
    close_main_window
    LC_ALL=C grep -q '[^[:print:][:space:]]' "$conf" &&
        fail "the settings file still holds binary data after the close"
    expect_stored_defaults
    expect_setting ViewMode 0
    # Only the one section with the five keys is left.
    local extra
    extra=$(grep -v -e '^\[Settings\]$' -e '^Main\(Left\|Top\|Width\|Height\)=[0-9]*$' \
        -e '^ViewMode=[0-3]$' -e '^$' "$conf")
    [ -z "$extra" ] || fail "unexpected lines in the written settings file: $extra"
}

# Asked to end by a signal, the program ends as File > Close ends it: the
# other windows close first, the placement and view mode are stored, exit 0.
# With SIGTERM the About box is up as well: a modal box must not keep the
# program running.
case_signal() {
    local sig=$1
    write_settings "ViewMode=3"
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    xdotool windowmove --sync "$main" 260 190
    local moved
    moved=$(stable_geometry)
    if [ "$sig" = TERM ]; then
        menu_command alt+h a
        for _ in $(seq 100); do
            [ -n "$(visible_windows _NET_WM_WINDOW_TYPE_DIALOG)" ] && break
            sleep 0.1
        done
        [ -n "$(visible_windows _NET_WM_WINDOW_TYPE_DIALOG)" ] || fail "the About box did not open"
        log "About box open"
    fi
    kill -s "$sig" "$pid"
    log "sent SIG$sig"
    wait_exit
    [ "$status" -eq 0 ] || fail "exit status $status after SIG$sig, expected 0"
    expect_stored_placement "$moved"
    expect_setting ViewMode 3
}

# The settings file without its [Settings] section: what other programs keep
# in it, which every store must leave as it was.
foreign_part() {
    awk '/^\[/ { section = $0 } section != "[Settings]"' "$1"
}

# A settings file with the five values at an old place and view mode, and,
# when `big` is given, 10 MiB of other programs' keys in front of them.
write_old_settings() {
    mkdir -p "$conf_dir"
    {
        if [ "${1:-}" = big ]; then
            echo "[Foreign]"
            # 170000 lines of 64 bytes: a little over 10 MiB.
            awk 'BEGIN { for (i = 0; i < 170000; i++) printf "key%06d=%s\n", i, "value-of-another-program-kept-as-it-stands-0123456789" }'
            echo
        fi
        printf '%s\n' "[Settings]" "MainLeft=1500" "MainTop=1200" "MainWidth=7200" \
            "MainHeight=6000" "ViewMode=2.5"
    } >"$conf"
    cp "$conf" "$root/before.conf"
}

# After the program ended by signals: the settings file holds either all five
# new values (the window's place, and view mode 2 read from "2.5") with the
# other keys as they were, or it is the old file byte for byte. Nothing else
# is left beside it (no lock, no half-written copy), and the program ended
# with status 0 or by the signal.
expect_whole_store() {
    local sig=$1 moved=$2 code problems=
    code=$((128 + $(kill -l "$sig")))
    [ "$status" -eq 0 ] || [ "$status" -eq "$code" ] ||
        problems="$problems; exit status $status, expected 0 or $code"
    [ -e "$conf.lock" ] && problems="$problems; the lock ${conf##*/}.lock was left behind"
    local left
    left=$(find "$conf_dir" -mindepth 1 ! -name "${conf##*/}" ! -name "${conf##*/}.lock" -printf ' %f')
    [ -z "$left" ] || problems="$problems; files left beside the settings file:$left"
    if cmp -s "$conf" "$root/before.conf"; then
        [ -z "$problems" ] || fail "after SIG$sig, the old file kept${problems}"
        log "run $run: the old settings file is kept whole"
        return
    fi
    local x y w h key want got mixed=
    read -r x y w h <<<"$moved"
    for key in MainLeft:$x MainTop:$y MainWidth:$w MainHeight:$h; do
        want=$(px_to_twips "${key#*:}")
        got=$(setting "${key%%:*}")
        [ "$got" = "$want" ] || mixed="$mixed ${key%%:*}=$got (new $want)"
    done
    got=$(setting ViewMode)
    [ "$got" = 2 ] || mixed="$mixed ViewMode=$got (new 2)"
    [ -z "$mixed" ] || problems="$problems; neither the old file nor all five new values:$mixed"
    foreign_part "$conf" | cmp -s - <(foreign_part "$root/before.conf") ||
        problems="$problems; the other programs' keys changed"
    [ -z "$problems" ] || fail "after SIG$sig${problems}"
    log "run $run: all five values stored"
}

# Starts the program on the old settings and moves its window; `moved` is
# then the window's new place.
start_moved() {
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    xdotool windowmove --sync "$main" 260 190
    moved=$(stable_geometry)
    [ "$moved" != "100 80 480 400" ] || fail "the window did not move"
}

# Waits the given seconds (fractions of a millisecond too) without starting a
# process: a read with a timeout on a pipe that never gets a byte.
exec {nap_fd}<> <(:)
nap() {
    read -r -t "$1" -u "$nap_fd" _
}

# Termination signals sent one after another: `count` of them, the second
# `delay` seconds after the first and the rest `spread` seconds apart.
# Whatever the timing, the store is whole or not made at all, and the
# program ends.
signal_again_run() {
    local sig=$1 count=$2 delay=$3 spread=$4 size=$5 moved i
    write_old_settings "$size"
    start_moved
    kill -s "$sig" "$pid"
    [ "$delay" = 0 ] || nap "$delay"
    for ((i = 1; i < count; i++)); do
        [ $i -eq 1 ] || [ "$spread" = 0 ] || nap "$spread"
        kill -s "$sig" "$pid" 2>/dev/null || break
    done
    log "run $run: sent SIG$sig $i of $count times, the second after $delay s"
    wait_exit
    expect_whole_store "$sig" "$moved"
}

# A second signal at several moments of the close: at once, as a shell's
# `kill; kill` sends it, and while the store runs.
case_signal_twice() {
    local sig=$1 size=$2 delay
    shift 2
    for delay in "$@"; do
        signal_again_run "$sig" 2 "$delay" 0 "$size"
    done
}

# A hundred signals, a fraction of a millisecond apart, over the whole close.
case_signal_burst() {
    signal_again_run TERM 100 0 0.0003 small
}
case_signal_term() { case_signal TERM; }
case_signal_int() { case_signal INT; }
case_signal_hup() { case_signal HUP; }
case_signal_term_twice() { case_signal_twice TERM small 0 0.001 0.002 0.004; }
case_signal_int_twice() { case_signal_twice INT small 0 0.001 0.002 0.004; }
case_signal_term_burst() { case_signal_burst; }
case_signal_term_large() { case_signal_twice TERM big 0 0.05 0.15 0.3; }

# `kill; kill` while many browser windows are open: the close that closes them
# all before its store can take longer than a second signal's grace, and must
# not be cut before the store.
case_signal_term_browsers() {
    local n want=1 closing
    write_old_settings small
    start_moved
    for n in $(seq 12); do
        want=$((n + 1))
        open_browser_window $want
        [ "$(visible_windows _NET_WM_WINDOW_TYPE_NORMAL | wc -l)" -ge $want ] ||
            fail "expected $want windows after View > Web Browser $n times"
    done
    closing=$(date +%s%N)
    kill -s TERM "$pid"
    kill -s TERM "$pid"
    log "run $run: sent SIGTERM twice with $((want - 1)) browser windows open"
    wait_exit
    log "run $run: the close took $((($(date +%s%N) - closing) / 1000000)) ms"
    cmp -s "$conf" "$root/before.conf" &&
        fail "the second SIGTERM ended the program before it stored its settings"
    expect_whole_store TERM "$moved"
}

# The X server goes away under the program, with a browser window open: it
# ends without a crash signal and leaves the settings file as it was.
case_x_server_lost() {
    write_settings "MainLeft=1500" "MainTop=1200" "MainWidth=7200" "MainHeight=6000" "ViewMode=1"
    cp "$conf" "$root/before.conf"
    start_lumivar
    wait_main_window
    menu_command alt+v w
    for _ in $(seq 300); do
        [ "$(visible_windows _NET_WM_WINDOW_TYPE_NORMAL | wc -l)" -ge 2 ] && break
        alive || fail "the program ended after View > Web Browser"
        sleep 0.1
    done
    [ "$(visible_windows _NET_WM_WINDOW_TYPE_NORMAL | wc -l)" -ge 2 ] ||
        fail "no browser window opened"
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    log "X server stopped"
    wm_pid=
    xvfb_pid=
    wait_exit
    [ "$status" -lt 128 ] || fail "the program ended by signal $((status - 128))"
    grep -q -i -e 'segmentation' -e 'core dumped' -e 'AddressSanitizer' "$root/stderr.$run" &&
        fail "the program crashed"
    cmp -s "$conf" "$root/before.conf" || fail "the settings file changed"
}

# A text file with a format error: read as defaults, kept aside whole before
# the close writes, and standard error names both files once.
case_unparsable_settings() {
    mkdir -p "$conf_dir"
    printf '[Settings]\nViewMode=3\nMainLeft=2000\n[Other\n' >"$conf"
    cp "$conf" "$root/before.conf"
    start_lumivar
    wait_main_window
    local placement
    placement=$(stable_geometry)
    # Read as defaults: not at MainLeft=2000 (133 px).
    [ "${placement%% *}" -lt 120 ] || fail "the window opened at [$placement], not at the default place"
    close_main_window
    cmp -s "$conf.corrupt" "$root/before.conf" || fail "$conf.corrupt does not hold the file as it was"
    # The window's own placement, not the seed's (its exact value under a
    # window manager is the placement cases' to check).
    local left
    left=$(setting MainLeft)
    [[ "$left" =~ ^[0-9]+$ ]] && [ "$left" -lt 1800 ] || fail "stored MainLeft is '$left', expected the default place's"
    expect_setting ViewMode 0
    grep -q '^\[Other' "$conf" && fail "the unparsable section came back into $conf"
    local lines
    lines=$(grep -F "$conf" "$root/stderr.$run" | grep -cF "$conf.corrupt")
    [ "$lines" -eq 1 ] || fail "expected one line on standard error naming $conf and $conf.corrupt, found $lines"
    log "reported: $(grep -F "$conf.corrupt" "$root/stderr.$run")"
}

# Closes through File > Close and prints how long the program took to end
# after the command, in milliseconds.
timed_close() {
    local t0
    menu_command alt+f c
    t0=$(date +%s%N)
    wait_exit
    [ "$status" -eq 0 ] || fail "exit status $status after File > Close, expected 0"
    close_ms=$((($(date +%s%N) - t0) / 1000000))
    log "the program ended ${close_ms} ms after File > Close"
}

# A lock that never clears must not hold the close up: it ends at once or
# after about a second (the bound here only catches a wait on the lock), and
# exits 0 either way.
readonly LOCK_CLOSE_BOUND_MS=15000

# A directory where the lock goes: the settings cannot be saved; the old file
# stays as it was and one line says so.
case_lock_directory() {
    write_settings "MainLeft=1500" "MainTop=1200" "MainWidth=7200" "MainHeight=6000" "ViewMode=1"
    cp "$conf" "$root/before.conf"
    mkdir -p "$conf.lock/inside"
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    timed_close
    [ "$close_ms" -lt $LOCK_CLOSE_BOUND_MS ] || fail "the close took $close_ms ms"
    cmp -s "$conf" "$root/before.conf" || fail "the settings file changed"
    [ -d "$conf.lock/inside" ] || fail "the directory at the lock's place was removed"
    local lines
    lines=$(grep -cF "$conf" "$root/stderr.$run")
    [ "$lines" -eq 1 ] || fail "expected one line on standard error naming $conf, found $lines"
    log "reported: $(grep -F "$conf" "$root/stderr.$run")"
}

# A fresh lock file of garbage, which no program holds: taken over, and the
# settings are saved.
case_lock_garbage() {
    write_settings "MainLeft=1500" "MainTop=1200" "MainWidth=7200" "MainHeight=6000" "ViewMode=1"
    start_lumivar
    wait_main_window
    stable_geometry >/dev/null
    xdotool windowmove --sync "$main" 310 205
    local moved
    moved=$(stable_geometry)
    printf '\223garbage\001\n' >"$conf.lock"
    timed_close
    [ "$close_ms" -lt $LOCK_CLOSE_BOUND_MS ] || fail "the close took $close_ms ms"
    expect_stored_placement "$moved"
    expect_setting ViewMode 1
    [ -e "$conf.lock" ] && fail "the lock was left behind"
    grep -qF "$conf" "$root/stderr.$run" && fail "standard error names $conf: $(grep -F "$conf" "$root/stderr.$run")"
    return 0
}

# A stored size far beyond any screen: the window opens about as large as
# the desktop (its frame may come on top while the window manager settles
# it, which other cases check), and whatever the close stores, the next
# start reads as it is, not as the default.
oversized_run() {
    start_lumivar
    wait_main_window
    local x y w h v
    read -r x y w h <<<"$(stable_geometry)"
    [ "$w" -le 1700 ] && [ "$h" -le 1300 ] || fail "the window is $w x $h px, far larger than the desktop"
    close_main_window
    width=$(setting MainWidth)
    height=$(setting MainHeight)
    log "stored after run $run: $width x $height twips"
    for v in "$width" "$height"; do
        [[ "$v" =~ ^[0-9]+$ ]] && [ "$v" -le 1000000 ] || fail "stored size '$v' is not one the reader accepts"
        [ "$v" -gt 6500 ] || fail "stored size $v, expected the large window's"
    done
}

case_oversized_placement() {
    local width height
    write_settings "MainWidth=999999" "MainHeight=999999"
    oversized_run
    oversized_run
}

# System Info for a user who cannot write the machine hive: the program runs
# as a normal user, the hive is root's with mode 0644 and names a stand-in
# tool that leaves a mark; System Info must start it.
readonly E2E_USER=lumivar-e2e
case_sysinfo_normal_user() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: needs root, to make a root-owned hive and run the program as another user"
        exit 77
    fi
    command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv is not installed"; exit 77; }
    local try
    for try in 1 2 3 4 5; do
        id -u "$E2E_USER" >/dev/null 2>&1 && break
        # Parallel runs may race for the user database's lock.
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            "$E2E_USER" >/dev/null 2>&1 || sleep 1
    done
    id -u "$E2E_USER" >/dev/null 2>&1 || { echo "SKIP: cannot create the user $E2E_USER"; exit 77; }
    local uid gid
    uid=$(id -u "$E2E_USER")
    gid=$(id -g "$E2E_USER")
    as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
    "${as_user[@]}" test -x "$exe" ||
        { echo "SKIP: $E2E_USER cannot run $exe (a directory on its path is closed)"; exit 77; }

    # The user's own home and runtime directory; root's hive and tool beside them.
    chmod 711 "$root"
    chown -R "$uid:$gid" "$HOME" "$XDG_RUNTIME_DIR"
    local hive_dir=$root/machine
    mkdir -p "$hive_dir"
    chmod 755 "$hive_dir"
    local tool=$hive_dir/sysinfo-tool mark=$HOME/sysinfo-ran
    printf '#!/bin/sh\nid -u >%s\n' "$mark" >"$tool"
    chmod 755 "$tool"
    export LUMIVAR_MACHINE_HIVE=$hive_dir/machine.reg
    printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"PATH"="%s"\n' \
        "$tool" >"$LUMIVAR_MACHINE_HIVE"
    chmod 644 "$LUMIVAR_MACHINE_HIVE"
    "${as_user[@]}" test -w "$LUMIVAR_MACHINE_HIVE" && fail "the hive is writable by $E2E_USER"

    run=$((run + 1))
    "${isolate[@]}" "${as_user[@]}" "$exe" >"$root/stdout.$run" 2>"$root/stderr.$run" &
    pid=$!
    log "run $run: started $exe as $E2E_USER (uid $uid), pid $pid"
    wait_main_window
    menu_command alt+h a
    local about='' w
    for _ in $(seq 100); do
        for w in $(visible_windows _NET_WM_WINDOW_TYPE_DIALOG) $(visible_windows _NET_WM_WINDOW_TYPE_NORMAL); do
            [ "$(window_title "$w")" = "About Lumivar" ] && about=$w
        done
        [ -n "$about" ] && break
        sleep 0.1
    done
    [ -n "$about" ] || fail "Help > About showed no About box"
    xdotool windowactivate --sync "$about" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+s
    log "System Info pressed"
    for _ in $(seq 150); do
        [ -s "$mark" ] && break
        for w in $(visible_windows _NET_WM_WINDOW_TYPE_DIALOG); do
            [ "$(window_title "$w")" = Lumivar ] && fail "System Info showed a message instead of starting the tool"
        done
        sleep 0.1
    done
    [ -s "$mark" ] || fail "the tool named by the hive did not run"
    [ "$(cat "$mark")" = "$uid" ] || fail "the tool ran as uid $(cat "$mark"), expected $uid"
    log "the tool ran as uid $(cat "$mark")"
    xdotool windowactivate --sync "$about" >/dev/null 2>&1
    xdotool key --clearmodifiers Escape
    for _ in $(seq 100); do
        xwininfo -id "$about" 2>/dev/null | grep -q IsViewable || break
        sleep 0.1
    done
    close_main_window
}

start_display
"case_${case_name//-/_}"
log "PASS [$case_name]"
