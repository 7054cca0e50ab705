#!/usr/bin/env bash
# End-to-end test of the real program on a virtual X display: choose the pen
# from the left tool bar with a real click, click three times on the canvas,
# check the stroke's black pixels on a screenshot, quit through the File menu
# (answering No to the save question) and check the exit status.
#
# usage: EndToEndPenStroke.sh <nimlo-draw> <left tool bar image strip>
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

# Quit through the File menu; the drawing is modified, so answer No.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key x
question=$(timeout "$STEP_TIMEOUT" xdotool search --sync --onlyvisible --name '^NimloDraw$' | head -n1) ||
  fail "no save question after exit"
xdotool key n

status=0
timeout "$STEP_TIMEOUT" tail --pid="$app_pid" -f /dev/null || fail "the program did not end"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/program.log")"
echo "quit through the menu with exit status 0 (question window $question)"
