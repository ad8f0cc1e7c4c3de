#!/bin/sh
# Export speed: zeichwerk-cli render of 26 functions into a 1920 x 1080 PNG against
# gnuplot's png terminal drawing the same 26 functions with one sample per column, each
# timed as a whole process (start-up included; wall clock and CPU time), alternating runs,
# median of RUNS.
# Usage: bench/export_vs_gnuplot.sh [BUILD_DIR [BASE_BUILD_DIR]]   (gnuplot from Debian's
# gnuplot-nox); with a base build, its zeichwerk-cli runs in the same rounds as a third row,
# for a before/after comparison under the same load.
set -eu
build=${1:-build}
base_cli=${2:+$2/bin/zeichwerk-cli}
runs=${RUNS:-21}
cli=$build/bin/zeichwerk-cli
project_tool=$build/bin/zeichwerk-export-project
for tool in "$cli" "$project_tool"; do
  [ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
done
command -v gnuplot >/dev/null || { echo "gnuplot is missing (apt-get install gnuplot-nox)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$project_tool" "$work/26.plt"
# The same terms as bench/export/export_project.cpp: x from -9.6 to 9.6, y from -5.4 to 5.4.
cat > "$work/26.gp" <<GP
set terminal png size 1920,1080
set output '$work/gnuplot.png'
set samples 1920
set xrange [-9.6:9.6]
set yrange [-5.4:5.4]
set zeroaxis
unset key
plot for [k=0:25] sin(x+k/4.0)*(1+k/10.0)+k/5.0-2.5+x/(k+4.0)
GP

[ -z "$base_cli" ] || [ -x "$base_cli" ] || { echo "missing $base_cli" >&2; exit 1; }
/usr/bin/python3 - "$runs" "$cli" "$work" "$base_cli" <<'PY'
import os, statistics, subprocess, sys, time
runs, cli, work, base_cli = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
commands = {
    "zeichwerk-cli render": [cli, "render", f"{work}/26.plt", f"{work}/zeichwerk.png",
                             "--size", "1920x1080"],
    "gnuplot png": ["gnuplot", f"{work}/26.gp"],
}
files = {"zeichwerk-cli render": "zeichwerk.png", "gnuplot png": "gnuplot.png"}
if base_cli:
    commands["base zeichwerk-cli"] = [base_cli, "render", f"{work}/26.plt", f"{work}/base.png",
                                      "--size", "1920x1080"]
    files["base zeichwerk-cli"] = "base.png"
times = {name: [] for name in commands}
cpu = {name: [] for name in commands}
for _ in range(runs):
    for name, command in commands.items():
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        times[name].append(time.perf_counter() - start)
        if status != 0:
            sys.exit(f"{name} failed")
        cpu[name].append(usage.ru_utime + usage.ru_stime)
for name in commands:
    size = os.path.getsize(f"{work}/{files[name]}")
    print(f"{name:22s} wall median {statistics.median(times[name]) * 1000:6.1f} ms "
          f"(min {min(times[name]) * 1000:6.1f})   cpu median "
          f"{statistics.median(cpu[name]) * 1000:6.1f} ms   file {size / 1024:6.1f} KiB")
for label, series in (("wall", times), ("cpu", cpu)):
    for name in commands:
        if name == "gnuplot png":
            continue
        ratio = statistics.median(series[name]) / statistics.median(series["gnuplot png"])
        print(f"ratio {name} / gnuplot ({label} medians): {ratio:.2f}")
PY
