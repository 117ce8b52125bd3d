#!/usr/bin/env bash
# Runs a command on the current X display under the openbox window manager,
# so that windows get real frames, maximize and minimize. Exits with the
# command's status.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Wait until the window manager has announced itself on the root window.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
