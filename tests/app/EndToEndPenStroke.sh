#!/usr/bin/env bash
# End-to-end test of the real program on a virtual X display: choose the pen
# from the left tool bar with a real click, click three times on the canvas,
# check the stroke's black pixels on a screenshot, quit through the File menu
# (answering No to the save question) and check the exit status.
#
# usage: EndToEndPenStroke.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndStart.sh" "$@"

# Three clicks on the canvas, below the 150-pixel timeline and right of the
# left tool bar: a horizontal segment, then a vertical one.
x0=$((pen_x + 150))
y0=$((pen_y + 160))
# The canvas spans the window's width but the 300-pixel right column.
(( x0 + 200 < X + WIDTH - 300 && y0 + 120 < Y + HEIGHT - 150 )) || fail "window too small: ${WIDTH}x${HEIGHT}"
points=("$x0 $y0" "$((x0 + 200)) $y0" "$((x0 + 200)) $((y0 + 120))")
for point in "${points[@]}"; do
  read -r x y <<<"$point"
  xdotool mousemove "$x" "$y" click 1
  sleep 0.3
done
# Away from the stroke, so that no hover effect lies over it.
xdotool mousemove "$((X + WIDTH - 5))" "$((Y + HEIGHT - 5))"

# True when a black pixel lies within one pixel of (x, y).
black_near() {
  convert "$1" -crop "3x3+$(($2 - 1))+$(($3 - 1))" +repage txt:- | grep -q '#000000'
}

# The middle third of each segment is black stroke only; the outer thirds
# carry the green tangent lines of the current path.
checks=("$((x0 + 100)) $y0" "$((x0 + 200)) $((y0 + 60))")
for check in "${checks[@]}"; do
  read -r x y <<<"$check"
  black_near "$work/before.png" "$x" "$y" && fail "black at $x,$y before drawing"
done
stroke_shown() {
  import -window root "$work/after.png"
  for check in "${checks[@]}"; do
    read -r x y <<<"$check"
    black_near "$work/after.png" "$x" "$y" || return 1
  done
}
shown=false
for _ in $(seq 20); do
  if stroke_shown; then shown=true; break; fi
  sleep 0.3
done
$shown || fail "no black stroke pixels at ${checks[*]}"
# Off the stroke the canvas stays clear.
black_near "$work/after.png" "$((x0 + 100))" "$((y0 + 60))" && fail "black off the stroke"
echo "stroke pixels found"

quit_discarding_drawing
