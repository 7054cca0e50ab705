#!/usr/bin/env bash
# End-to-end test of undo and redo in the real program on a virtual X
# display: draw two pen segments with real clicks, take them back with real
# Ctrl+Z keys and check on screenshots that their pixels went, bring one
# back with Ctrl+Y, then quit (answering No to the save question).
#
# usage: EndToEndUndo.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndStart.sh" "$@"

# Three clicks below the timeline: a horizontal segment, then a vertical one.
x0=$((pen_x + 150))
y0=$((pen_y + 160))
(( x0 + 200 < X + WIDTH - 300 && y0 + 120 < Y + HEIGHT - 150 )) || fail "window too small: ${WIDTH}x${HEIGHT}"
for point in "$x0 $y0" "$((x0 + 200)) $y0" "$((x0 + 200)) $((y0 + 120))"; do
  read -r x y <<<"$point"
  xdotool mousemove "$x" "$y" click 1
  sleep 0.3
done
xdotool mousemove "$((X + WIDTH - 5))" "$((Y + HEIGHT - 5))"

# The middle of each segment: stroke only, away from the green tangent lines.
horizontal="$((x0 + 100)) $y0"
vertical="$((x0 + 200)) $((y0 + 60))"

# True when a black pixel lies within one pixel of (x, y) on the shot.
black_near() {
  convert "$1" -crop "3x3+$(($2 - 1))+$(($3 - 1))" +repage txt:- | grep -q '#000000'
}

# Waits until the screen shows the horizontal and vertical segments as
# asked ("yes" or "no" each).
expect_segments() {
  local want_h=$1 want_v=$2 label=$3 shot="$work/$3.png"
  for _ in $(seq 20); do
    import -window root "$shot"
    local has_h=no has_v=no
    # shellcheck disable=SC2086
    black_near "$shot" $horizontal && has_h=yes
    # shellcheck disable=SC2086
    black_near "$shot" $vertical && has_v=yes
    if [ "$has_h" = "$want_h" ] && [ "$has_v" = "$want_v" ]; then
      echo "$label: horizontal $has_h, vertical $has_v"
      return 0
    fi
    sleep 0.3
  done
  fail "$label: expected horizontal $want_h and vertical $want_v, saw horizontal $has_h and vertical $has_v"
}

press() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
}

expect_segments yes yes drawn
press ctrl+z
expect_segments yes no undone-once
press ctrl+z
expect_segments no no undone-twice
press ctrl+y
expect_segments yes no redone
press ctrl+shift+z
expect_segments yes yes redone-twice

quit_discarding_drawing
