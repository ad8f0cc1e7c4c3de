#!/bin/sh
# Checks the Debian package without installing it into the system: its dependencies resolve
# (apt-get's simulation), it unpacks with dpkg -x into a scratch root, its desktop file
# passes desktop-file-validate, the binaries pass hardening-check, its MIME type maps *.plt, and the unpacked programs run from
# there: the command-line tool evaluates a built-in function, the program starts under Xvfb
# with a project and has the Functions.so beside it loaded.
# Usage: packaging/check_package.sh [BUILD_DIR]
set -eu
build=${1:-build}
deb=$(ls "$build"/zeichwerk_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no package in $build (make package)" >&2; exit 1; }
root=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

echo "package: $deb"
dpkg-deb -f "$deb" Package Version Depends
apt-get install --simulate --no-install-recommends "$(realpath "$deb")" >"$root/apt.log" 2>&1 ||
  { cat "$root/apt.log" >&2; fail "the dependencies do not resolve"; }

dpkg -x "$deb" "$root/pkg"
usr="$root/pkg/usr"
for f in bin/zeichwerk bin/zeichwerk-cli lib/zeichwerk/Functions.so include/zeichwerk/functions.h \
         share/applications/zeichwerk.desktop share/mime/packages/zeichwerk.xml \
         share/icons/hicolor/scalable/apps/zeichwerk.svg share/doc/zeichwerk/examples/README.md \
         share/zeichwerk/examples/parabelschar.plt; do
  [ -e "$usr/$f" ] || fail "missing /usr/$f"
done
desktop-file-validate "$usr/share/applications/zeichwerk.desktop" || fail "desktop file"
update-mime-database "$usr/share/mime" >/dev/null 2>&1
grep -q '^50:application/x-zeichwerk-project:\*\.plt$' "$usr/share/mime/globs2" ||
  fail "*.plt is not application/x-zeichwerk-project"

# Built with Debian's hardening flags: stack protector, fortified functions, read-only
# relocations bound at start. (Control-flow protection is not among Debian's defaults.)
hardening-check --nocfprotection "$usr/lib/zeichwerk/zeichwerk" "$usr/lib/zeichwerk/zeichwerk-cli" \
  "$usr/lib/zeichwerk/Functions.so" || fail "a binary lacks a hardening flag"

value=$("$usr/bin/zeichwerk-cli" eval "Sin(Pi/2)")
[ "$value" = "1" ] || fail "zeichwerk-cli eval Sin(Pi/2) gave '$value'"

# The program under Xvfb, with a project: it must come up and load its Functions.so.
if [ -z "${CHECK_PACKAGE_INNER:-}" ]; then
  export CHECK_PACKAGE_INNER=1
  xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" sh -c '
    set -eu
    usr="$1"; home="$2"
    XDG_CONFIG_HOME="$home" XDG_DATA_HOME="$home" XDG_STATE_HOME="$home" QT_QPA_PLATFORM=xcb \
      "$usr/bin/zeichwerk" &
    pid=$!
    tries=0
    until xdotool search --onlyvisible --name "^Zeichwerk" >/dev/null 2>&1; do
      tries=$((tries + 1))
      if [ $tries -gt 200 ] || ! kill -0 $pid 2>/dev/null; then
        echo "check-package: the installed program did not show its window" >&2
        kill -KILL $pid 2>/dev/null; exit 1
      fi
      sleep 0.1
    done
    if ! grep -q "$usr/lib/zeichwerk/Functions.so" /proc/$pid/maps; then
      echo "check-package: the installed program did not load its Functions.so" >&2
      kill -KILL $pid; exit 1
    fi
    kill -TERM $pid
    wait $pid
  ' check "$usr" "$root"
fi
echo "check-package: ok"
