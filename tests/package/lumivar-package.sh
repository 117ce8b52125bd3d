#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build tree with cpack, runs lintian on it
# and checks its file list, control fields and contents, and that neither it
# nor a Release package built afresh in an oddly named directory names a
# directory of the build machine in its binaries. As root it then
# installs the package into a scratch root with dpkg, lays that root over /usr
# and /etc in a private mount namespace (the machine itself is not changed),
# and starts the installed program there as the unprivileged user nobody on a
# private X server: the main window shows, Help > About > System Info starts
# hardinfo with the hive as installed (root's, read-only for users), File >
# Close ends the program and stores its settings.
#
# Usage: lumivar-package.sh BUILD_DIR [EXTRA_FILE...]
#   EXTRA_FILE: further paths the package must hold (without a leading /),
#   for parts of the program that this build has.
# Exit status: 0 passed, 1 failed, 77 skipped (the check cannot be made here).
set -uo pipefail

if [ "${1:-}" = --inside ]; then
    inside=1
    shift
else
    inside=
fi
if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [EXTRA_FILE...]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
extra_files=("$@")
self_dir=$(cd "$(dirname "$0")" && pwd)
self=$self_dir/$(basename "$0")

started=${LUMIVAR_PACKAGE_STARTED:-$(date +%s%N)}
export LUMIVAR_PACKAGE_STARTED=$started
log() {
    local ms=$((($(date +%s%N) - started) / 1000000))
    printf '[%6d ms] %s\n' "$ms" "$*"
}
fail() {
    echo "FAIL: $*"
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit 77
}

# --- the run of the installed program, inside the private mount namespace ----

if [ -n "$inside" ]; then
    root=${LUMIVAR_PACKAGE_ROOT:?}
    sroot=$root/scratch-root
    # The installed files over the machine's own: everything else in /usr and
    # /etc stays as it is, and the mounts end with this namespace.
    mount -t overlay overlay -o "lowerdir=$sroot/usr:/usr" /usr || skip "no overlay mount on /usr here"
    mount -t overlay overlay -o "lowerdir=$sroot/etc:/etc" /etc || skip "no overlay mount on /etc here"
    [ -x /usr/bin/lumivar ] || fail "/usr/bin/lumivar is not there after the install"
    [ -f /etc/lumivar/machine.reg ] || fail "/etc/lumivar/machine.reg is not there after the install"

    user=nobody
    uid=$(id -u "$user") || skip "no user $user"
    gid=$(id -g "$user")
    home=$root/home
    mkdir -p "$home/.config" "$root/run"
    chown -R "$uid:$gid" "$home" "$root/run"
    chmod 700 "$root/run"
    chmod 755 "$root"

    xvfb_pid=
    wm_pid=
    pid=
    sysinfo=
    cleanup() {
        [ -n "$sysinfo" ] && kill "$sysinfo" 2>/dev/null
        [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
        [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
        [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
        wait 2>/dev/null
    }
    trap cleanup EXIT
    report() {
        local w
        echo "--- visible windows:"
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            echo "  $w: $(xprop -id "$w" WM_NAME _NET_WM_PID 2>/dev/null | tr '\n' ' ')"
        done
        echo "--- processes of $user:"
        pgrep -a -u "$uid" | sed 's/^/  /'
        echo "--- standard error of the program:"
        sed 's/^/  /' "$root/stderr" 2>/dev/null
        exit 1
    }

    : >"$root/display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$root/display" >"$root/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$root/display" ] && break
        sleep 0.05
    done
    [ -s "$root/display" ] || fail "the X server did not start: $(cat "$root/xvfb.log")"
    export DISPLAY=:$(head -1 "$root/display")
    openbox --sm-disable >"$root/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done

    # Visible windows of that title, the splash left out.
    window_named() {
        local w
        for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_SPLASH ||
                echo "$w"
        done
    }
    wait_window() {
        local w deadline=$((SECONDS + 90))
        while [ $SECONDS -lt $deadline ]; do
            kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended while waiting for '$1'"; report; }
            w=$(window_named "$1" | head -1)
            [ -n "$w" ] && { echo "$w"; return; }
            sleep 0.1
        done
        echo "FAIL: no window '$1' within 90 s"
        report
    }
    # Opens a menu by its access key and picks an item by its access key.
    menu_command() {
        local try w
        for try in 1 2 3; do
            xdotool windowactivate --sync "$main" >/dev/null 2>&1
            xdotool key --clearmodifiers "$1"
            for _ in $(seq 50); do
                for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
                    if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
                        xdotool key --clearmodifiers "$2"
                        log "menu $1, item $2"
                        return
                    fi
                done
                sleep 0.1
            done
            xdotool key Escape
        done
        echo "FAIL: the menu $1 did not open"
        report
    }
    # The hardinfo this run's System Info started: the user's, on this display.
    started_sysinfo() {
        local p
        for p in $(pgrep -u "$uid" -x hardinfo); do
            if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY"; then
                echo "$p"
                return
            fi
        done
    }

    # One run of the installed program as the user: the main window, Help >
    # About, System Info (which must start hardinfo), a browser window, then
    # File > Close.
    session() {
        local w boxes
        # As a user logs in: the user's own environment, nothing of root's.
        setpriv --reuid="$uid" --regid="$gid" --clear-groups \
            env -i PATH=/usr/bin:/bin HOME="$home" USER="$user" LOGNAME="$user" DISPLAY="$DISPLAY" \
            XDG_RUNTIME_DIR="$root/run" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
            QTWEBENGINE_CHROMIUM_FLAGS='--host-resolver-rules="MAP * ~NOTFOUND , EXCLUDE 127.0.0.1"' \
            /usr/bin/lumivar >"$root/stdout" 2>"$root/stderr" &
        pid=$!
        log "started /usr/bin/lumivar as $user (pid $pid) on $DISPLAY"
        main=$(wait_window Lumivar)
        log "main window $main"
        menu_command alt+h a
        about=$(wait_window "About Lumivar")
        log "About box $about"
        xdotool windowactivate --sync "$about" >/dev/null 2>&1
        xdotool key --clearmodifiers alt+s
        for _ in $(seq 300); do
            sysinfo=$(started_sysinfo)
            [ -n "$sysinfo" ] && break
            boxes=$(window_named Lumivar | grep -vx "$main")
            [ -n "$boxes" ] && break
            sleep 0.1
        done
        [ -n "$sysinfo" ] || { echo "FAIL: System Info started no hardinfo as $user"; report; }
        log "System Info started hardinfo (pid $sysinfo)"
        kill "$sysinfo"
        for _ in $(seq 100); do
            kill -0 "$sysinfo" 2>/dev/null || break
            sleep 0.1
        done
        sysinfo=

        xdotool windowactivate --sync "$about" >/dev/null 2>&1
        xdotool key --clearmodifiers Return
        for _ in $(seq 100); do
            [ -z "$(window_named "About Lumivar")" ] && break
            sleep 0.1
        done
        # The installed browser plugin: View > Web Browser opens a window (no
        # name resolves, so nothing leaves the machine).
        local before browser=
        before=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr '\n' ' ')
        menu_command alt+v w
        for _ in $(seq 300); do
            for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
                case " $before " in *" $w "*) continue ;; esac
                xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && continue
                xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_NORMAL &&
                    browser=$w
            done
            [ -n "$browser" ] && break
            sleep 0.1
        done
        [ -n "$browser" ] || { echo "FAIL: View > Web Browser opened no window"; report; }
        grep -q "could not be started" "$root/stderr" && { echo "FAIL: the browser plugin did not load"; report; }
        log "browser window $browser: $(xprop -id "$browser" WM_NAME 2>/dev/null)"
        menu_command alt+f c
        for _ in $(seq 600); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && { echo "FAIL: the program still runs 60 s after File > Close"; report; }
        wait "$pid"
        local status=$?
        pid=
        [ "$status" -eq 0 ] || { echo "FAIL: exit status $status after File > Close"; report; }
        local conf=$home/.config/Lumivar/Lumivar.conf
        grep -q '^ViewMode=0$' "$conf" 2>/dev/null || { echo "FAIL: no settings stored in $conf"; report; }
        [ "$(stat -c %u "$conf")" = "$uid" ] || fail "the settings file does not belong to $user"
        log "closed with status 0; settings stored as $user"
    }

    # As installed, the hive is root's and only readable by others; System
    # Info reads it with read rights only, so it serves every user.
    [ "$(stat -c '%u %a' "$sroot/etc/lumivar/machine.reg")" = "0 644" ] ||
        fail "the installed hive is not root's with mode 0644"
    # The installed program finds its catalogues from its own directory.
    usage=$(setpriv --reuid="$uid" --regid="$gid" --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$home" LANG=de_DE.UTF-8 /usr/bin/lumivar --help | head -1)
    [ "$usage" = "Aufruf: lumivar [QT-OPTION...]" ] ||
        fail "lumivar --help under de_DE.UTF-8 answers '$usage', not in German"
    log "lumivar --help answers in German under de_DE.UTF-8"
    session
    exit 0
fi

# --- the package --------------------------------------------------------------

for tool in cpack dpkg-deb dpkg-shlibdeps lintian file; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps.sh test installs it)"
done
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ "$prefix" = /usr ] ||
    skip "the build tree is configured for the prefix '$prefix'; a package needs -DCMAKE_INSTALL_PREFIX=/usr"

root=$(mktemp -d "${TMPDIR:-/tmp}/lumivar-package.XXXXXX")
trap '[ -n "${PACKAGE_KEEP:-}" ] && echo "kept $root" || rm -rf "$root"' EXIT
deb=$root/lumivar_1.0.0_amd64.deb

(cd "$build" && cpack -G DEB -B "$root") >"$root/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$root/cpack.log")"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$root")"
log "built $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# Lintian's errors fail the test; everything it reports, down to its
# pedantic and informational tags, is shown.
lintian -I --pedantic --tag-display-limit 0 "$deb" >"$root/lintian.log" 2>&1
sed 's/^/  lintian: /' "$root/lintian.log" | grep -v 'running with root privileges'
if grep -q '^E: ' "$root/lintian.log"; then
    fail "lintian reports errors on the package"
fi
# Built and stripped the way Debian builds: hardened (fortify, stack
# protector, relro, bindnow, PIE), and without the sections dh_strip drops.
if grep -qE ': (hardening-no-[a-z-]+|binary-has-unneeded-section)( |$)' "$root/lintian.log"; then
    fail "lintian finds the binaries not hardened or not stripped as Debian's are"
fi
log "lintian: no errors, hardened and stripped"

# The file list, exactly: nothing missing and nothing that does not belong.
app=io.github.lumivar.Lumivar
expected=(
    etc/lumivar/machine.reg
    usr/bin/lumivar
    usr/share/applications/$app.desktop
    usr/share/metainfo/$app.metainfo.xml
    usr/share/doc/lumivar/copyright
    usr/share/doc/lumivar/changelog.gz
    usr/share/man/man1/lumivar.1.gz
    usr/share/icons/hicolor/scalable/apps/$app.svg
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$app.png")
done
for language in ar de es fr he ja; do
    expected+=("usr/share/lumivar/translations/lumivar_$language.qm")
done
expected+=("${extra_files[@]}")
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./||; /[^/]$/p' | sort >"$root/files"
printf '%s\n' "${expected[@]}" | sort >"$root/expected"
if ! diff -u "$root/expected" "$root/files" >"$root/files.diff"; then
    sed 's/^/  /' "$root/files.diff"
    fail "the package's file list is not the expected one (- missing, + unexpected)"
fi
log "file list: the ${#expected[@]} expected files"

dpkg-deb -x "$deb" "$root/unpacked"
u=$root/unpacked
for f in usr/bin/lumivar "${extra_files[@]}"; do
    case "$f" in *.so | usr/bin/*) ;; *) continue ;; esac
    file -b "$u/$f" | grep -q ', stripped' || fail "$f is not stripped: $(file -b "$u/$f")"
done
# Nothing of the build machine in what is shipped: no shipped binary of an
# unpacked package (UNPACKED) names a source or build directory (DIR...), as
# the path given or with its links resolved, in 8-bit or in 16-bit
# little-endian strings, which is how a QStringLiteral holds a path.
no_build_paths() {
    local unpacked=$1 dir real f encoding needle
    shift
    local needles=()
    for dir in "$@"; do
        [ -n "$dir" ] || fail "a source or build directory is not known"
        needles+=("$dir")
        real=$(cd "$dir" && pwd -P)
        [ "$real" = "$dir" ] || needles+=("$real")
    done
    for f in usr/bin/lumivar "${extra_files[@]}"; do
        case "$f" in *.so | usr/bin/*) ;; *) continue ;; esac
        for encoding in s l; do
            for needle in "${needles[@]}"; do
                if strings -a -e "$encoding" "$unpacked/$f" | grep -qF -- "$needle"; then
                    strings -a -e "$encoding" "$unpacked/$f" | grep -F -- "$needle" | head -5 |
                        sed 's/^/  /'
                    fail "$f names the build machine's $needle"
                fi
            done
        done
    done
}
source=$(sed -n 's/^Lumivar_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
no_build_paths "$u" "$source" "$build"
log "no build path in the shipped binaries ($source, $build)"
# The same for a Release package built in a directory whose name no binary
# would hold by chance: the shipped targets alone, in a fresh tree.
odd=$root/odd-build-Dir.XYZ
generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
{
    cmake -S "$source" -B "$odd" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr -DLUMIVAR_BUILD_TESTS=OFF -DLUMIVAR_BUILD_BENCH=OFF &&
        cmake --build "$odd" -j2 && (cd "$odd" && cpack -G DEB -B "$odd/package")
} >"$root/odd-build.log" 2>&1 || fail "the Release package did not build: $(tail -20 "$root/odd-build.log")"
dpkg-deb -x "$odd/package/$(basename "$deb")" "$root/odd-unpacked" ||
    fail "the Release package built in $odd cannot be unpacked"
no_build_paths "$root/odd-unpacked" "$source" "$odd"
log "no build path in a Release package built in $odd"
# No installed binary, and none of the Release build tree, looks for libraries
# in the current directory (an empty or relative library search path entry).
for tree in "$u" "$root/odd-unpacked" "$odd"; do
    case "$tree" in
    "$odd") expect=(--expect "$odd/app/lumivar") ;;
    *) expect=(--expect "$tree/usr/bin/lumivar") ;;
    esac
    "$self_dir/runpaths.sh" "${expect[@]}" "$tree" >"$root/runpaths.log" 2>&1 ||
        fail "a library search path in $tree is not sound: $(grep -v PASS "$root/runpaths.log")"
done
log "library search paths: every entry absolute or relative to its binary"
for size in 16 22 24 32 48 64 128 256; do
    file -b "$u/usr/share/icons/hicolor/${size}x$size/apps/$app.png" | grep -q "PNG image data, $size x $size," ||
        fail "the ${size}x$size icon is not a $size-pixel PNG"
done
man=$(zcat "$u/usr/share/man/man1/lumivar.1.gz")
for word in LUMIVAR_MACHINE_HIVE LUMIVAR_PLUGIN_DIR Lumivar.conf /etc/lumivar/machine.reg \
    '\-\-help' '\-\-version'; do
    grep -qF -- "$word" <<<"$man" || fail "the manual page does not mention $word"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$u/usr/share/doc/lumivar/copyright" || fail "the copyright file is not in Debian's format"

# Control fields: the hive is a conffile, the libraries come from
# dpkg-shlibdeps, the tool, the Wayland plugin and Qt's translations are
# recommended.
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles >"$root/conffiles" 2>/dev/null
[ "$(cat "$root/conffiles")" = /etc/lumivar/machine.reg ] ||
    fail "conffiles is '$(cat "$root/conffiles")', expected /etc/lumivar/machine.reg"
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6webenginewidgets6; do
    grep -qxF "$lib" <<<"$depends_names" || fail "Depends has no $lib: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = "hardinfo, qt6-wayland, qt6-translations-l10n" ] || fail "Recommends is '$recommends'"
# Every dependency is one this machine has, so the installed program can run.
IFS=',' read -ra deps <<<"$depends"
for dep in "${deps[@]}"; do
    read -r name op version <<<"$(sed 's/[()]//g' <<<"$dep")"
    have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "dependency $name is not installed"
    [ -z "$op" ] || dpkg --compare-versions "$have" "$op" "$version" ||
        fail "dependency $name ($op $version): this machine has $have"
done
log "control: conffiles, Depends ($(wc -w <<<"$depends") words), Recommends"

# --- installed and started ------------------------------------------------------

if [ "$(id -u)" -ne 0 ]; then
    log "not root: the package is not installed and started"
    log "PASS"
    exit 0
fi
for tool in Xvfb openbox xdotool xprop xwininfo setpriv unshare hardinfo; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/deps.sh test installs it)"
done
sroot=$root/scratch-root
mkdir -p "$sroot/var/lib/dpkg/info" "$sroot/var/lib/dpkg/updates" "$sroot/var/lib/dpkg/triggers"
: >"$sroot/var/lib/dpkg/status"
# The scratch root has no other package: its dependencies were checked above
# against the machine, whose /usr the run below sees.
dpkg --root="$sroot" --force-depends --log=/dev/null -i "$deb" >"$root/dpkg.log" 2>&1 ||
    fail "dpkg could not install the package: $(cat "$root/dpkg.log")"
dpkg --root="$sroot" -s lumivar 2>/dev/null | grep -qx 'Status: install ok installed' ||
    fail "dpkg does not list the package as installed"
log "installed into $sroot"

unshare -m --propagation private true 2>/dev/null || skip "no private mount namespace here"
LUMIVAR_PACKAGE_ROOT=$root unshare -m --propagation private "$self" --inside "$build" ||
    exit $?
log "PASS"
