# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2154
# Shared by the end-to-end scripts (sourced, not run): the log, a scratch HOME
# with its own XDG directories for one run of the program, no network for the
# program, a private X server, the settings file's reading and writing, and the
# wait for the end.
# Before sourcing, set `scratch_name` (the scratch directory's name prefix);
# the sourcing script keeps `pid` (the program) and `run` (its run number).

started=$(date +%s%N)
log() {
    local ms=$((($(date +%s%N) - started) / 1000000))
    printf '[%6d ms] %s\n' "$ms" "$*"
}

root=$(mktemp -d "${TMPDIR:-/tmp}/${scratch_name:-lumivar-e2e}.XXXXXX")
export HOME=$root/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_CACHE_HOME=$HOME/.cache
export XDG_DATA_HOME=$HOME/.local/share
export XDG_RUNTIME_DIR=$root/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The desktop's sans-serif is the family the forms were laid out with, as in
# every test, whatever the machine prefers.
mkdir -p "$XDG_CONFIG_HOME/fontconfig"
cat >"$XDG_CONFIG_HOME/fontconfig/fonts.conf" <<'FONTS'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias>
    <family>sans-serif</family>
    <prefer><family>DejaVu Sans</family></prefer>
  </alias>
</fontconfig>
FONTS
conf_dir=$XDG_CONFIG_HOME/Lumivar
conf=$conf_dir/Lumivar.conf

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
# The runs find windows by their English captions and type the English access
# keys: the program's own texts, whatever language the suite is run in.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
# The program's browser windows start at a public address; no name resolves.
# Qt WebEngine splits this variable at blanks unless a value is quoted: the
# rule list must stay one argument or the engine ignores it and resolves names.
export QTWEBENGINE_CHROMIUM_FLAGS='--host-resolver-rules="MAP * ~NOTFOUND , EXCLUDE 127.0.0.1"'

# A network namespace without any interface but loopback, where the system
# allows one (root, or unprivileged user namespaces).
isolate=()
if unshare -n true 2>/dev/null; then
    isolate=(unshare -n)
elif unshare -r -n true 2>/dev/null; then
    isolate=(unshare -r -n)
fi

# Starts a private X server (Xvfb); true once it takes clients. It picks a
# free display itself (-displayfd), so parallel runs never race for the same
# number. Its process is in $xvfb_pid, its display (":N") in $xdisplay and what
# it said in $root/xvfb.log.
start_x_server() {
    : >"$root/display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$root/display" \
        >"$root/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$root/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$root/display" ] || return 1
    xdisplay=:$(head -1 "$root/display")
}

# For a failure's report: what each run of the program wrote to standard error.
report_stderr() {
    local f
    for f in "$root"/stderr.*; do
        [ -e "$f" ] || continue
        echo "--- standard error of run ${f##*.}:"
        sed 's/^/  /' "$f"
    done
}

descendants() {
    local p
    for p in $(pgrep -P "$1" 2>/dev/null); do
        echo "$p"
        descendants "$p"
    done
}

alive() {
    kill -0 "$pid" 2>/dev/null
}

# The stored text of a key of the [Settings] section.
setting() {
    awk -v key="$1" '
        /^\[/ { section = $0; next }
        section == "[Settings]" && index($0, key "=") == 1 { print substr($0, length(key) + 2) }
    ' "$conf" 2>/dev/null
}

expect_setting() {
    local got
    got=$(setting "$1")
    [ "$got" = "$2" ] || fail "stored $1 is '$got', expected '$2'"
}

# A settings file of the given "Key=value" lines, in [Settings].
write_settings() {
    mkdir -p "$conf_dir"
    printf '%s\n' "[Settings]" "$@" >"$conf"
}

# Waits for the program to end; its exit status is in $status.
wait_exit() {
    local deadline=$((SECONDS + 60))
    while alive && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    alive && fail "the program is still running 60 s after the close"
    wait "$pid"
    status=$?
    log "run $run: exit status $status"
}
