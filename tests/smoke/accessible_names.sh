#!/bin/sh
# Reads every window of the real program through the accessibility tree (AT-SPI) under a
# virtual X server and a private session bus; accessible_names.py does the work.
set -u
. "$(dirname "$0")/window_helpers.sh"
if ! command -v dbus-run-session >/dev/null || ! /usr/bin/python3 -c "import pyatspi" 2>/dev/null; then
  echo "dbus-run-session or python3-pyatspi missing" >&2
  exit 77
fi
under_xvfb "$0" "$@"
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessible_names.py" "$1"
