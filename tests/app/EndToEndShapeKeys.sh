#!/usr/bin/env bash
# End-to-end test of the tool keys in the real program on a virtual X
# display: on a drawing opened from the command line, click the canvas, press
# O, drag with Shift held (a circle), save with Ctrl+S and check the saved
# file holds one path of four segments whose points are those of a circle
# inside the square the drag spanned; then press P, Esc and quit, which asks
# nothing after the save.
#
# usage: EndToEndShapeKeys.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

prepare_program() {
  printf '%s\n' 'nimlo-drawing 2' 'rate 10' 'layers 1' \
    'layer 下' 'flag 0' 'frames 1' 'keys 1' 'key 0' 'paths 0' 'end' >"$work/shapes.nmlf"
  program_args=("$work/shapes.nmlf")
}

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndStart.sh" "$@"

x0=$((pen_x + 150))
y0=$((pen_y + 160))
(( x0 + 120 < X + WIDTH - 300 && y0 + 120 < Y + HEIGHT - 150 )) || fail "window too small: ${WIDTH}x${HEIGHT}"

press() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
  sleep 0.3
}

# The pen is chosen; a click with the select tool on empty canvas would do
# nothing either, but the pen's would start a path: the focus comes from a
# middle click instead, which no tool takes.
xdotool mousemove "$x0" "$((y0 - 40))" click 2
sleep 0.3
press o
# A 60 by 30 drag with Shift: a circle of 60.
xdotool mousemove "$x0" "$y0"
xdotool keydown shift
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove "$((x0 + step * 10))" "$((y0 + step * 5))"
  sleep 0.05
done
xdotool mouseup 1
xdotool keyup shift
sleep 0.3
press ctrl+s

# The points of the file's one path, one "x y" a line, made relative to the
# square's top left corner.
saved_points() {
  awk '/^path /{ n = $2; next } n > 0 && /^-?[0-9]+ -?[0-9]+$/ { print; n-- }' "$work/shapes.nmlf"
}
expected=$(printf '%s\n' '30 0' '47 0' '60 13' '60 30' '60 47' '47 60' '30 60' '13 60' '0 47' '0 30' '0 13' '13 0' '30 0')
relative=""
for _ in $(seq 20); do
  if grep -q '^paths 1$' "$work/shapes.nmlf"; then
    relative=$(saved_points | awk 'NR == 1 { x = $1 - 30; y = $2 } { print $1 - x, $2 - y }')
    break
  fi
  sleep 0.3
done
[ -n "$relative" ] || fail "no path saved: $(cat "$work/shapes.nmlf")"
[ "$relative" = "$expected" ] || fail "the saved circle's points differ: $(saved_points | tr '\n' ' ')"
echo "circle of 13 points saved"

# The pen by its key, and Esc: nothing changes the saved drawing, so quitting
# asks nothing.
press p
press Escape
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key x
status=0
timeout "$STEP_TIMEOUT" tail --pid="$app_pid" -f /dev/null || fail "the program did not end"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/program.log")"
echo "quit with exit status 0"
