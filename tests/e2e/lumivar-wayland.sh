#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end checks of the real lumivar executable as a Wayland client of a
# private weston compositor (Qt's wayland platform, no X display given to the
# program). The compositor's scene graph (weston-debug) tells which windows
# the program has mapped, their titles and their sizes.
#
# Usage: lumivar-wayland.sh LUMIVAR CASE
#   CASE: headless - weston's headless backend, which has no input devices:
#                    the program starts, shows the splash and then the main
#                    window at the stored size, and says nothing on standard
#                    error about a placement it cannot make.
#         session  - weston's X11 backend on a private Xvfb, so that xdotool
#                    can type on the compositor's keyboard (the headless
#                    backend has none, and Debian's weston has no test module
#                    to send input with): the splash, the main window,
#                    View > Web Browser, File > Close; the stored size and
#                    view mode come back at the next start, and the stored
#                    position, which the compositor never tells, is kept.
#         frames   - the headless backend again, the program started several
#                    times with $LUMIVAR_FRAME_HOLD_SHIM preloaded: a library
#                    that holds the thread which takes the compositor's
#                    answers to frames for 30 ms after it frees one, so that
#                    a window destroyed while an answer is being taken meets
#                    it freed. Every start shows the main window after the
#                    splash, and ends when asked, with no abort and no
#                    protocol error.
# Exit status: 0 passed, 1 failed, 77 skipped (weston cannot run here).
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 LUMIVAR CASE" >&2
    exit 2
fi
exe=$1
case_name=$2

tools=(weston weston-debug)
[ "$case_name" = session ] && tools+=(Xvfb xdotool xwininfo)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/deps.sh test installs it)"
        exit 77
    fi
done
[ -x "$exe" ] || { echo "FAIL: no executable at $exe"; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
scratch_name=lumivar-wayland
# shellcheck source-path=SCRIPTDIR source=common.sh
. "$here/common.sh"
socket=lumivar-wayland-$$
unset DISPLAY WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS

xvfb_pid=
weston_pid=
pid=
run=0
xdisplay=

cleanup() {
    local p
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        for p in $(descendants "$pid") "$pid"; do kill -9 "$p" 2>/dev/null; done
    fi
    if [ -n "$weston_pid" ]; then
        for p in $(descendants "$weston_pid"); do kill "$p" 2>/dev/null; done
        kill "$weston_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    [ -n "${E2E_KEEP:-}" ] && { echo "kept $root"; return; }
    rm -rf "$root"
}
trap cleanup EXIT

fail() {
    echo "FAIL [$case_name]: $*"
    echo "--- windows of pid ${pid:-none}:"
    [ -n "$pid" ] && toplevels | sed 's/^/  /'
    report_stderr
    echo "--- weston:"
    tail -20 "$root/weston.log" 2>/dev/null | sed 's/^/  /'
    echo "--- settings file $conf:"
    sed 's/^/  /' "$conf" 2>/dev/null || echo "  (none)"
    exit 1
}

# --- the compositor ----------------------------------------------------------------

start_weston() {
    local backend=$1
    # No key repeat (a key held for the menu's grab must type once), no panel
    # with its launcher, no screen lock.
    printf '%s\n' "[core]" "idle-time=0" "[shell]" "panel-position=none" "locking=false" \
        "[keyboard]" "repeat-rate=0" "repeat-delay=1000000" >"$root/weston.ini"
    local args=(--backend="$backend" --use-pixman --socket="$socket" --width=1600 --height=1200
        --idle-time=0 --debug --config="$root/weston.ini")
    if [ -n "$xdisplay" ]; then
        DISPLAY=$xdisplay weston "${args[@]}" >"$root/weston.log" 2>&1 &
    else
        weston "${args[@]}" >"$root/weston.log" 2>&1 &
    fi
    weston_pid=$!
    for _ in $(seq 300); do
        if [ -S "$XDG_RUNTIME_DIR/$socket" ] &&
            WAYLAND_DISPLAY=$socket timeout 10 weston-debug -l >/dev/null 2>&1; then
            log "weston ($backend) on $socket; network isolation: ${isolate[*]:-host-resolver rules only}"
            return
        fi
        if ! kill -0 "$weston_pid" 2>/dev/null; then
            echo "SKIP: weston ($backend) cannot start here:"
            sed 's/^/  /' "$root/weston.log"
            exit 77
        fi
        sleep 0.1
    done
    echo "SKIP: weston ($backend) did not answer within 30 s:"
    sed 's/^/  /' "$root/weston.log"
    exit 77
}

# The program's mapped top-level windows, one a line: "surface width height
# x y title" (the outer rectangle: Qt draws the frame into the surface).
toplevels() {
    WAYLAND_DISPLAY=$socket timeout 10 weston-debug scene-graph 2>/dev/null | awk -v pid="$pid" -v q="'" '
        /role xdg_toplevel, PID / {
            want = index($0, "PID " pid ",") > 0
            match($0, /surface ID [0-9]+/); surface = substr($0, RSTART + 11, RLENGTH - 11)
            title = ""
            if (match($0, "top-level window " q "[^" q "]*" q)) title = substr($0, RSTART + 18, RLENGTH - 19)
            next
        }
        want && /position: \(/ {
            gsub(/[(),>-]/, " ")
            print surface, $4 - $2, $5 - $3, $2, $3, title
            want = 0
        }'
}

# --- the program -----------------------------------------------------------------------

# Preloaded into the program when set (the frames case).
preload=

start_lumivar() {
    run=$((run + 1))
    WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland LD_PRELOAD=$preload "${isolate[@]}" "$exe" \
        >"$root/stdout.$run" 2>"$root/stderr.$run" &
    pid=$!
    log "run $run: started $exe as pid $pid"
}

# Waits for the splash and then for the main window that follows it: the
# splash is the first top-level window, the main window a later one titled
# "Lumivar" once the splash is gone. Sets $main to "surface width height x y".
wait_splash_then_main() {
    local deadline=$((SECONDS + 90)) lines splash='' n
    main=
    while [ $SECONDS -lt $deadline ]; do
        alive || fail "the program ended before its main window showed"
        lines=$(toplevels)
        n=$(grep -c . <<<"$lines")
        if [ -z "$splash" ] && [ "$n" -ge 1 ]; then
            splash=$(head -1 <<<"$lines" | cut -d' ' -f1-3)
            log "splash: surface, width, height: $splash"
        fi
        if [ -n "$splash" ] && [ "$n" -eq 1 ] && [ "${lines%% *}" != "${splash%% *}" ]; then
            [ "$(cut -d' ' -f6- <<<"$lines")" = Lumivar ] || fail "the main window's title is not Lumivar"
            main=$(cut -d' ' -f1-5 <<<"$lines")
            log "main window: surface, width, height, x, y: $main"
            return
        fi
        sleep 0.1
    done
    [ -n "$splash" ] || fail "no window within 90 s"
    fail "no main window after the splash within 90 s"
}

# Waits until the program has COUNT top-level windows.
wait_window_count() {
    local want=$1 n deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ]; do
        alive || fail "the program ended while $want windows were awaited"
        n=$(toplevels | grep -c .)
        [ "$n" -eq "$want" ] && return
        sleep 0.2
    done
    fail "expected $want top-level windows, found $n"
}

expect_main_size() {
    local w h
    read -r _ w h _ <<<"$main"
    [ "$w $h" = "$1" ] || fail "the main window is ${w}x$h, expected ${1/ /x}"
}

# Nothing about window placement on standard error: Qt's wayland platform
# warns there when a program asks for what a compositor does not allow.
expect_quiet_placement() {
    if grep -iE 'qt\.qpa\.wayland|position|geometry|requestActivate' "$root/stderr.$run"; then
        fail "the program warned about its window's placement"
    fi
}

# A position that is no whole number of pixels (1000 twips are 66.7 pixels at
# 96 dpi), and a size that is (7200 x 6000 twips are 480 x 400 pixels).
stored=("MainLeft=1000" "MainTop=1000" "MainWidth=7200" "MainHeight=6000" "ViewMode=2")
stored_size="480 400"

# --- keys, for the session case ------------------------------------------------------

# The compositor's output window on the X server, where its keyboard is.
compositor_window() {
    local w
    for _ in $(seq 100); do
        w=$(DISPLAY=$xdisplay xwininfo -root -children 2>/dev/null |
            awk '/"Weston Compositor/ { print $1; exit }')
        [ -n "$w" ] && { echo "$w"; return; }
        sleep 0.1
    done
    fail "weston's output window did not show on $xdisplay"
}

# Gives weston's output window the X input focus, once, before any client has
# a window. There is no window manager, so the focus starts as PointerRoot;
# moving it makes the X server send the output a focus-out and a focus-in, and
# weston's X11 backend drops the keyboard focus of its clients on the first.
# Under load the focus-in does not always give it back, and every key then goes
# to no client; the program's window maps later and gets the keyboard focus
# when weston activates it. Nothing moves the X focus after this.
focus_compositor() {
    DISPLAY=$xdisplay xdotool windowfocus --sync "$output" >/dev/null 2>&1 ||
        fail "weston's output window $output cannot take the X input focus"
    log "X input focus on weston's output window $output"
}

key() {
    DISPLAY=$xdisplay xdotool key --clearmodifiers "$@"
}

# Weston's window switcher (Super+Tab) moves the keyboard focus to the next
# window: with the main window and one browser window, to the other one; with
# one window, back to that window if no window had the focus.
# (The pointer cannot be used: weston's X11 backend does not follow pointer
# moves made through the X test extension.)
switch_window() {
    DISPLAY=$xdisplay xdotool keydown super key Tab keyup super
    sleep 0.3
}

# Opens a menu of the focused window by its access key and picks an item. The
# keys stay down until the menu shows: weston grants a menu's grab only for
# the serial of the latest key event, so a release that reached the
# compositor before the program asked for the grab would close the menu
# again. (Key repeat is off in the compositor's configuration, so a held key
# types once.) A try that opens no menu is followed by Super+Tab, which gives
# the keyboard focus to a window again, in case no window had it.
popup_shown() {
    WAYLAND_DISPLAY=$socket timeout 10 weston-debug scene-graph 2>/dev/null |
        grep -q "role xdg_popup, PID $pid,"
}
menu_command() {
    local menu=$1 item=$2 try shown
    for try in 1 2 3; do
        [ "$try" -gt 1 ] && switch_window
        DISPLAY=$xdisplay xdotool keydown --clearmodifiers "$menu"
        shown=
        for _ in $(seq 50); do
            popup_shown && { shown=1; break; }
            sleep 0.1
        done
        DISPLAY=$xdisplay xdotool keyup "$menu"
        if [ -n "$shown" ]; then
            key "$item"
            log "menu $menu, item $item"
            return
        fi
        log "menu $menu did not open (try $try)"
        key Escape
    done
    fail "the menu $menu did not open"
}

# --- the cases ---------------------------------------------------------------------------

case_headless() {
    start_weston headless-backend.so
    write_settings "${stored[@]}"
    start_lumivar
    wait_splash_then_main
    expect_main_size "$stored_size"
    # The window is up and has painted; a placement warning would have come.
    sleep 1
    alive || fail "the program ended after its main window showed"
    expect_quiet_placement
}

case_session() {
    start_x_server || fail "no X server for weston's X11 backend: $(cat "$root/xvfb.log")"
    start_weston x11-backend.so
    output=$(compositor_window)
    focus_compositor
    write_settings "${stored[@]}"

    start_lumivar
    wait_splash_then_main
    expect_main_size "$stored_size"
    menu_command alt+v w
    wait_window_count 2
    log "a browser window is open"
    switch_window
    menu_command alt+f c
    wait_exit
    [ "$status" -eq 0 ] || fail "exit status $status after File > Close, expected 0"
    expect_quiet_placement
    # The size is the window's own; the position is the one it was given.
    local s
    for s in "${stored[@]}"; do expect_setting "${s%%=*}" "${s#*=}"; done

    start_lumivar
    wait_splash_then_main
    expect_main_size "$stored_size"
    menu_command alt+f c
    wait_exit
    [ "$status" -eq 0 ] || fail "exit status $status after File > Close, expected 0"
    for s in "${stored[@]}"; do expect_setting "${s%%=*}" "${s#*=}"; done
}

case_frames() {
    preload=${LUMIVAR_FRAME_HOLD_SHIM:-}
    [ -r "$preload" ] || fail "no frame-holding library given (LUMIVAR_FRAME_HOLD_SHIM)"
    start_weston headless-backend.so
    local i
    # Without the splash waiting for its last frame's answer, about one
    # start in five aborted or lost its connection under this library.
    for i in $(seq 10); do
        start_lumivar
        wait_splash_then_main
        kill -TERM "$pid"
        wait_exit
        if grep -E 'Assertion|mutex (un)?lock failure|wl_display@|Wayland connection' \
            "$root/stderr.$run"; then
            fail "run $run: the Wayland client library or connection failed"
        fi
        [ "$status" -eq 0 ] || fail "run $run: exit status $status after SIGTERM, expected 0"
    done
}

case "$case_name" in
headless) case_headless ;;
frames) case_frames ;;
session) case_session ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
log "PASS [$case_name]"
