#!/usr/bin/env bash
# End-to-end test of undo and redo in the real program on a virtual X
# display: draw two pen segments with real clicks, take them back with real
# Ctrl+Z keys and check on screenshots that their pixels went, bring one
# back with Ctrl+Y, then quit (answering No to the save question).
#
# usage: EndToEndUndo.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

program=$1
strip=$2
readonly PEN_IMAGE_INDEX=3 IMAGE_WIDTH=16 IMAGE_HEIGHT=15
readonly SCREEN_SPEC=1280x1024x24
readonly STEP_TIMEOUT=30
readonly SKIP_STATUS=77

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
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (./build.sh test installs it)"
    exit "$SKIP_STATUS"
  fi
done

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

# Finds the pen button's image on a fresh screenshot of the window's left
# part; sets pen_x and pen_y.
find_pen_button() {
  import -window root "$work/start.png"
  local background match position score
  background=$(convert "$work/start.png" -format "%[pixel:p{$((X + 2)),$((Y + HEIGHT - 60))}]" info:)
  convert "$strip" -crop "${IMAGE_WIDTH}x${IMAGE_HEIGHT}+$((PEN_IMAGE_INDEX * IMAGE_WIDTH))+0" +repage \
    -background "$background" -flatten "$work/pen.png"
  convert "$work/start.png" -crop "200x${HEIGHT}+${X}+${Y}" +repage "$work/left.png"
  match=$(compare -metric RMSE -dissimilarity-threshold 1 -subimage-search "$work/left.png" "$work/pen.png" null: 2>&1 || true)
  position=${match##*@ }
  score=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$match")
  [[ "$position" =~ ^[0-9]+,[0-9]+$ ]] || return 1
  awk -v s="$score" 'BEGIN { exit !(s != "" && s < 0.05) }' || return 1
  pen_x=$((X + ${position%,*}))
  pen_y=$((Y + ${position#*,}))
}

found=false
for _ in $(seq 20); do
  if find_pen_button; then found=true; break; fi
  sleep 0.5
done
$found || fail "pen button not found on the screen"

xdotool mousemove "$((pen_x + IMAGE_WIDTH / 2))" "$((pen_y + IMAGE_HEIGHT / 2))" click 1
sleep 0.5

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

# Quit through the File menu; the drawing differs from no file, so answer No.
press alt+f
sleep 0.5
xdotool key x
timeout "$STEP_TIMEOUT" xdotool search --sync --onlyvisible --name '^NimloDraw$' >/dev/null ||
  fail "no save question after exit"
xdotool key n

status=0
timeout "$STEP_TIMEOUT" tail --pid="$app_pid" -f /dev/null || fail "the program did not end"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/program.log")"
echo "quit with exit status 0"
