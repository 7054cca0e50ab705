#!/usr/bin/env bash
# Times the program itself, on a virtual X display driven like a user:
#   - start-up to the first paint of the canvas in the shown window;
#   - File > Open (through the menu's key and the file dialog) to the first
#     paint of the whole canvas, for each benchmark scene;
#   - frames shown per second during playback of the benchmark animation,
#     with the program's CPU time (all its threads) meanwhile;
#   - resident memory after playback, and after pen clicks on an opened drawing.
# The canvas logs its paints when NIMLO_PAINT_LOG names a file (one line a
# paint: wall-clock microseconds, then the area); every time here is read
# from that log. The load average is printed at the start and the end, and
# Cairo's single-core time on the same scenes from nimlo-bench-canvas.
#
#   bench/window-bench.sh [BUILD_DIR]     (build/bench by default)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build/bench}
PROGRAM=$BUILD/src/app/nimlo-draw
WRITER=$BUILD/bench/nimlo-scene-writer
CANVAS_BENCH=$BUILD/bench/nimlo-bench-canvas
# The virtual screen, and the window's size on it.
SCREEN_WIDTH=1920
SCREEN_HEIGHT=1200
START_UPS=3
OPEN_ROUNDS=2
PLAYBACK_SECONDS=10
PEN_CLICKS=60
# Longest wait for any one paint, in seconds.
PAINT_TIMEOUT=120

fail() {
  echo "window-bench: $*" >&2
  exit 1
}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing; install it (apt-get install xvfb xdotool) or run ./build.sh bench, which does"
done
for file in "$PROGRAM" "$WRITER" "$CANVAS_BENCH"; do
  [ -x "$file" ] ||
    fail "$file is missing; build the benchmarks first (cmake --preset bench && cmake --build --preset bench)"
done

WORK=$(mktemp -d /tmp/nimlo-window-bench.XXXXXX)
XVFB_PID=""
APP_PID=""
cleanup() {
  if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
now_us() { echo $(($(date +%s%N) / 1000)); }
ms() { awk -v us="$1" 'BEGIN { printf "%.0f", us / 1000 }'; }

echo "== Window benchmark ($(nproc) cores), load average at start: $(load)"

"$WRITER" "$WORK/scenes" || fail "the scene writer failed"

# A display of our own: Xvfb names the first free one.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb gave no display number"
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

LOG=$WORK/paints.log

# The number of paints logged so far.
paint_count() { if [ -f "$LOG" ]; then wc -l <"$LOG"; else echo 0; fi; }

# Waits for a paint logged after line $1 that covers at least $2 pixels;
# prints its time. Fails after PAINT_TIMEOUT.
wait_paint() {
  local after=$1 area=$2 deadline=$((SECONDS + PAINT_TIMEOUT)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(tail -n +"$((after + 1))" "$LOG" 2>/dev/null | awk -v a="$area" '$4 * $5 >= a { print $1; exit }')
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early"
    sleep 0.02
  done
  fail "no paint of $area pixels came within ${PAINT_TIMEOUT} s"
}

# The largest area painted so far: the whole canvas once the window settled.
whole_area() { awk 'BEGIN { m = 0 } $4 * $5 > m { m = $4 * $5 } END { print m }' "$LOG"; }

# Starts the program, waits for its first paint and finds its window; the
# start-up time in microseconds is left in STARTUP_US.
start_program() {
  rm -f "$LOG"
  local start first
  start=$(now_us)
  NIMLO_PAINT_LOG=$LOG "$PROGRAM" >"$WORK/program.log" 2>&1 &
  APP_PID=$!
  first=$(wait_paint 0 1) || exit 1
  STARTUP_US=$((first - start))
  WINDOW=$(xdotool search --sync --onlyvisible --pid "$APP_PID" | head -n 1)
  [ -n "$WINDOW" ] || fail "the program's window was not found"
}

settle() {
  xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" "$SCREEN_WIDTH" "$SCREEN_HEIGHT"
  sleep 2
}

stop_program() {
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}

# A menu command by its keys, one xdotool key press each. With no window
# manager on the display, the keyboard focus is given to the window first:
# it does not come back by itself when a dialog closes.
keys() {
  xdotool windowfocus --sync "$WINDOW"
  xdotool key --clearmodifiers --delay 150 "$@"
}

# File > Open of $1 through the dialog; prints microseconds from the
# dialog's acceptance to the first paint of the whole canvas.
open_file() {
  local area before accepted painted
  area=$(whole_area)
  keys ctrl+o
  sleep 1.5
  xdotool type --delay 5 "$1"
  sleep 0.3
  before=$(paint_count)
  accepted=$(now_us)
  xdotool key Return
  painted=$(wait_paint "$before" "$area") || exit 1
  echo $((painted - accepted))
}

# utime + stime of the process, all its threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
memory() { awk '/^VmRSS|^VmHWM/ { printf "%s %.0f MB  ", $1, $2 / 1024 }' "/proc/$1/status"; }

echo
echo "-- Start-up to the first paint of the canvas (no file)"
for run in $(seq "$START_UPS"); do
  start_program
  echo "   run $run: $(ms "$STARTUP_US") ms"
  stop_program
done

echo
echo "-- File > Open to the first paint of the whole canvas, window ${SCREEN_WIDTH} x ${SCREEN_HEIGHT}"
start_program
settle
echo "   canvas area painted whole: $(whole_area) pixels"
for round in $(seq "$OPEN_ROUNDS"); do
  for scene in drawing-1000 drawing-10000 animation; do
    took=$(open_file "$WORK/scenes/$scene.nmlf") || fail "File > Open of $scene did not paint"
    echo "   round $round, $scene: $(ms "$took") ms"
  done
done

echo
echo "-- Playback of the benchmark animation for ${PLAYBACK_SECONDS} s"
area=$(whole_area)
before=$(paint_count)
ticks=$(cpu_ticks "$APP_PID")
started=$(now_us)
keys alt+c p
sleep "$PLAYBACK_SECONDS"
ended=$(now_us)
ticks=$(($(cpu_ticks "$APP_PID") - ticks))
keys alt+c s
tail -n +"$((before + 1))" "$LOG" | awk -v from="$started" -v to="$ended" -v a="$area" \
  -v ticks="$ticks" -v hz="$(getconf CLK_TCK)" '
  $1 >= from && $1 <= to { all++; if ($4 * $5 >= a) whole++ }
  END {
    s = (to - from) / 1e6
    printf "   canvas paints of the whole frame: %.1f per second (%d in %.1f s; %d paints in all)\n",
      whole / s, whole, s, all
    printf "   program CPU meanwhile, all threads: %.0f %% of one core\n", 100 * ticks / hz / s
  }'
echo "   resident memory after playback: $(memory "$APP_PID")"

echo
echo "-- Pen clicks on the drawing of 1,000 paths"
open_file "$WORK/scenes/drawing-1000.nmlf" >/dev/null || fail "File > Open of drawing-1000 did not paint"
keys alt+t p
sleep 0.5
before=$(paint_count)
for click in $(seq 0 $((PEN_CLICKS - 1))); do
  xdotool mousemove --window "$WINDOW" $((500 + 12 * click)) $((500 + 100 * (click % 3))) click 1
  sleep 0.05
done
sleep 1
echo "   canvas paints after the clicks: $(($(paint_count) - before)) for $PEN_CLICKS clicks"
echo "   resident memory: $(memory "$APP_PID")"
stop_program

echo
echo "-- Cairo drawing the same scenes on one core (nimlo-bench-canvas, medians of three)"
ROWS='CanvasRepaint/(Cairo|FirstPaint|FirstPaintOneCore)/1920x1080/paths:(1000|10000)/handles:0/'
"$CANVAS_BENCH" --benchmark_filter="$ROWS" \
  --benchmark_repetitions=3 2>&1 | grep -E '_median|^Ratio|against|ratio' || true

echo
echo "== Load average at the end: $(load)"
