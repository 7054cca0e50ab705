#!/usr/bin/env bash
# End-to-end test of zooming in the real program on a virtual X display:
# choose the pen from the left tool bar, draw a horizontal segment, then turn
# the wheel with Ctrl held on its first anchor. Every two notches double the
# scale about the mouse, so the stroke's height in pixels doubles while the
# anchor under the mouse stays where it is.
#
# usage: EndToEndZoom.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

program=$1
strip=$2
readonly PEN_IMAGE_INDEX=3 IMAGE_WIDTH=16 IMAGE_HEIGHT=15
readonly SCREEN_SPEC=1280x1024x24
readonly STEP_TIMEOUT=30

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "${KEEP_E2E_FILES:-}" ]; then echo "files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in Xvfb xdotool import convert compare xdpyinfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (see the README for the test set-up)"
done

# Xvfb picks a free display itself and tells its number on descriptor 3.
Xvfb -displayfd 3 -screen 0 "$SCREEN_SPEC" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
timeout "$STEP_TIMEOUT" bash -c 'until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done' || fail "display $DISPLAY not ready"

export QT_QPA_PLATFORM=xcb
for dir in config data runtime home; do mkdir -p "$work/$dir"; done
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"

"$program" >"$work/program.log" 2>&1 &
app_pid=$!

window=$(timeout "$STEP_TIMEOUT" xdotool search --sync --onlyvisible --name 'Nimlo Draw 0\.1$' | head -n1) ||
  fail "the main window did not appear: $(cat "$work/program.log")"
eval "$(xdotool getwindowgeometry --shell "$window")"

# Finds the pen button on a fresh screenshot: its image, laid on the tool
# bar's own background, searched for in the left part of the window. Sets
# pen_x and pen_y; false until the window shows it.
find_pen_button() {
  import -window root "$work/before.png"
  local background match position score
  background=$(convert "$work/before.png" -format "%[pixel:p{$((X + 2)),$((Y + HEIGHT - 60))}]" info:)
  convert "$strip" -crop "${IMAGE_WIDTH}x${IMAGE_HEIGHT}+$((PEN_IMAGE_INDEX * IMAGE_WIDTH))+0" +repage \
    -background "$background" -flatten "$work/pen.png"
  convert "$work/before.png" -crop "200x${HEIGHT}+${X}+${Y}" +repage "$work/left.png"
  match=$(compare -metric RMSE -dissimilarity-threshold 1 -subimage-search "$work/left.png" "$work/pen.png" null: 2>&1 || true)
  position=${match##*@ }
  score=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$match")
  [[ "$position" =~ ^[0-9]+,[0-9]+$ ]] || return 1
  awk -v s="$score" 'BEGIN { exit !(s != "" && s < 0.05) }' || return 1
  pen_x=$((X + ${position%,*}))
  pen_y=$((Y + ${position#*,}))
  echo "pen button image at $pen_x,$pen_y ($match)"
}

found=false
for _ in $(seq 20); do
  if find_pen_button; then found=true; break; fi
  sleep 0.5
done
$found || fail "pen button not found on the screen"

xdotool mousemove "$((pen_x + IMAGE_WIDTH / 2))" "$((pen_y + IMAGE_HEIGHT / 2))" click 1
sleep 0.5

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
