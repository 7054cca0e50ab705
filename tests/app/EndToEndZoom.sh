#!/usr/bin/env bash
# End-to-end test of zooming in the real program on a virtual X display:
# choose the pen from the left tool bar, draw a horizontal segment, then turn
# the wheel with Ctrl held on its first anchor. Every two notches double the
# scale about the mouse, so the stroke's height in pixels doubles while the
# anchor under the mouse stays where it is.
#
# usage: EndToEndZoom.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndStart.sh" "$@"

# A horizontal segment on the canvas, below the 150-pixel timeline and right
# of the left tool bar; at 400 % its middle still lies inside the canvas.
x0=$((pen_x + 150))
y0=$((pen_y + 200))
readonly LENGTH=100
(( x0 + 4 * LENGTH < X + WIDTH - 300 && y0 + 60 < Y + HEIGHT - 150 )) || fail "window too small: ${WIDTH}x${HEIGHT}"
xdotool mousemove "$x0" "$y0" click 1
sleep 0.3
xdotool mousemove "$((x0 + LENGTH))" "$y0" click 1
sleep 0.3

# How many pixels of the column at x, from y - 40 to y + 40, are not white:
# the stroke's height there (the current path's green tangent line lies
# inside the stroke and counts with it).
stroke_height() {
  convert "$1" -crop "1x81+$2+$(($3 - 40))" +repage txt:- | grep -v '^#' | grep -vc '#FFFFFF' || true
}

# Waits until the column in the middle of the segment shows the height.
expect_height() {
  local scale=$1 expected=$2 height=""
  local x=$((x0 + scale * LENGTH / 2))
  for _ in $(seq 20); do
    xdotool mousemove "$x0" "$y0"
    import -window root "$work/zoom-$scale.png"
    height=$(stroke_height "$work/zoom-$scale.png" "$x" "$y0")
    [ "$height" -eq "$expected" ] && break
    sleep 0.3
  done
  [ "$height" -eq "$expected" ] || fail "at ${scale}00 % the stroke at $x is $height pixels high, not $expected"
  echo "at ${scale}00 %: stroke $height pixels high at x=$x"
}

# Two notches up with Ctrl held: one step of the square root of two each.
zoom_in_twice() {
  xdotool mousemove "$x0" "$y0"
  sleep 0.2
  xdotool keydown ctrl
  xdotool click 4
  sleep 0.2
  xdotool click 4
  xdotool keyup ctrl
  sleep 0.3
}

expect_height 1 4
zoom_in_twice
expect_height 2 8
zoom_in_twice
expect_height 4 16

# The quit question does not matter here: the program is ended by the
# clean-up, and only the pictures count.
echo "stroke height doubled with each doubling of the scale"
