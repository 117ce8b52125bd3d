#!/usr/bin/env bash
# Runs a command on the current X display under the openbox window manager,
# so that windows get real frames, maximize and minimize. Exits with the
# command's status, or 1 when the window manager does not come up: tests meant
# for a managed display say nothing true on a bare one.
set -u
wm=
for attempt in 1 2; do
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # Wait until the window manager has announced itself on the root window;
    # on a loaded machine that can take a while.
    for _ in $(seq 1 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
    done
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    wm=
    echo "with-openbox: openbox did not start (attempt $attempt)" >&2
done
[ -n "$wm" ] || exit 1
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
