#!/bin/sh
# Opens each view and overlay dialog from its menu item in the real program, checks that it
# appears with its caption, closes it with "Ab&brechen" (Escape for the windows that only
# have "Schließen"), and ends the program, which must exit with status 0 and ask nothing:
# nothing was changed.
set -u
. "$(dirname "$0")/window_helpers.sh"
under_xvfb "$0" "$@"
program="$1"

"$program" &
pid=$!



wait_window shown "Zeichwerk"
wait_window shown "Funktionen & Optionen"
main="$(visible "Zeichwerk")"

# caption | keys in the main window (the menus open with their first enabled item highlighted;
# items without a mnemonic are reached with Down, disabled ones are skipped) | keys that close
# the dialog
while IFS='|' read -r caption keys close; do
  [ -z "$caption" ] && continue
  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool windowfocus --sync "$main" 2>/dev/null
  for key in $keys; do
    xdotool key "$key"
    sleep 0.2
  done
  wait_window shown "$caption"
  dialog="$(visible "$caption")"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool key $close
  wait_window gone "$caption"
  echo "opened and closed: $caption"
done <<'LIST'
Bereich festlegen|alt+a b|alt+b
Achsenunterteilung|alt+a Down Right Down Down Down Return|alt+b
Farbeinstellungen|alt+a Down Down Down Down Down Return|alt+b
Feinheit|alt+a Down Down Down Down Down Down Return|alt+b
Horizontale und vertikale Geraden|alt+b Down Down Return|Escape
Funktionsdifferenzen|alt+b Down Down Down Return|alt+b
Punkte|alt+b Down Down Down Down Down Return|Escape
Kurvendiskussion|alt+b Up Up Return|Escape
LIST

terminate_cleanly 10
