#!/bin/sh
# Redraw cost of a drag: the real program under Xvfb shows the 26 graphs of the export bench
# on a 1920 x 1080 surface; xdotool drags it in moves of 10 pixels, and the CPU time the
# program's process spends (all its threads, from /proc/PID/task/*/schedstat) is divided by
# the number of moves. Beside it, in the same run, zeichwerk-drag-floor gives the floor: a
# plain rasteriser filling, drawing and copying the same picture. Moves without a button
# pressed are measured too, for what the pointer alone costs.
# Usage: bench/drag_vs_floor.sh [BUILD_DIR]   (MOVES=400 ROUNDS=3 by default)
set -eu
build=${1:-build}
moves=$(( (${MOVES:-400} + 39) / 40 * 40 ))  # whole runs there and back
rounds=${ROUNDS:-3}
for tool in zeichwerk zeichwerk-export-project zeichwerk-drag-floor; do
  [ -x "$build/bin/$tool" ] || { echo "missing $build/bin/$tool: build first" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "missing $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/zw-drag.XXXXXX)
xpid=""; apid=""; wpid=""
cleanup() {
  [ -n "$apid" ] && kill "$apid" 2>/dev/null
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
"$build/bin/zeichwerk-export-project" "$work/26.plt"

for n in $(seq 60 99); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }
done
Xvfb "$disp" -screen 0 2000x1250x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
sleep 1
export DISPLAY="$disp"
if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & wpid=$!; sleep 0.5; fi
# Each run has a program of its own, started afresh with settings and recovery folders of its
# own (a program ended by a signal leaves a recovery behind, which the next one would offer).
start_program() {
  home=$(mktemp -d "$work/run.XXXXXX")
  XDG_CONFIG_HOME="$home/cfg" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
    "$build/bin/zeichwerk" "$work/26.plt" >"$work/log" 2>&1 & apid=$!
  mw=""
  for i in $(seq 1 50); do
    mw=$(xdotool search --pid "$apid" --name '^Zeichwerk' 2>/dev/null | head -1) && [ -n "$mw" ] && break
    sleep 0.2
  done
  [ -n "$mw" ] || { echo "the main window did not appear" >&2; cat "$work/log" >&2; exit 1; }
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$mw")"
  # The middle of the surface, below the menu bar.
  xdotool mousemove $((X + 960)) $((Y + 560))
  sleep 0.5
}
stop_program() {
  kill -0 "$apid" 2>/dev/null || { echo "the program ended during the bench" >&2; exit 1; }
  kill "$apid"
  wait "$apid" 2>/dev/null || true
  apid=""
}

# One chained xdotool call: MOVES moves of 10 pixels, 20 to the right, 20 back, and so on.
script="$work/moves"
/usr/bin/python3 - "$moves" > "$script" <<'PY'
import sys
n = int(sys.argv[1])
print(" ".join(f"mousemove_relative -- {10 if (i // 20) % 2 == 0 else -10} 0 sleep 0.02"
               for i in range(n)))
PY

cpu_ns() { cat /proc/"$apid"/task/*/schedstat | awk '{ s += $1 } END { printf "%d", s }'; }
run() {  # $1 = drag or hover; prints the CPU nanoseconds of the moves
  start_program
  [ "$1" = drag ] && xdotool mousedown 1 && sleep 0.3
  before=$(cpu_ns)
  # shellcheck disable=SC2046
  xdotool $(cat "$script")
  sleep 0.3
  after=$(cpu_ns)
  [ "$1" = drag ] && xdotool mouseup 1
  stop_program
  echo $((after - before))
}

results="$work/results"
: > "$results"
for r in $(seq 1 "$rounds"); do
  echo "drag $(run drag)" >> "$results"
  echo "hover $(run hover)" >> "$results"
  echo "floor $("$build/bin/zeichwerk-drag-floor" 400)" >> "$results"
done
/usr/bin/python3 - "$moves" "$results" <<'PY'
import re, statistics, sys
moves, path = int(sys.argv[1]), sys.argv[2]
drag, hover, floor = [], [], []
for line in open(path):
    kind, rest = line.split(" ", 1)
    if kind == "floor":
        floor.append(float(re.search(r"floor per redraw ([0-9.]+) ms", rest).group(1)))
        print("  " + rest.strip())
    else:
        (drag if kind == "drag" else hover).append(int(rest) / moves / 1e6)
for name, values in (("drag", drag), ("hover", hover)):
    print(f"program per {name} move: " + ", ".join(f"{v:.3f}" for v in values) + " ms")
d, f = statistics.median(drag), statistics.median(floor)
print(f"median drag move {d:.3f} ms, floor {f:.3f} ms: ratio {d / f:.2f}")
print(f"median drag move less hover move {d - statistics.median(hover):.3f} ms: "
      f"ratio {(d - statistics.median(hover)) / f:.2f}")
PY
