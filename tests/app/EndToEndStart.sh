# The start every end-to-end test shares, sourced by each with the program
# and the left tool bar's image strip as $1 and $2: a virtual X display of
# its own, the real program on it with settings of its own, its main window
# (window, X, Y, WIDTH, HEIGHT), and the pen chosen with a real click on its
# button (pen_x, pen_y). Defines fail, the cleanup that ends both, and
# quit_discarding_drawing.
# Without the X tools the test is skipped with status 77.
# A test that defines prepare_program before sourcing this has it called
# once $work exists, before the start; it may set program_args, the
# program's command line.
#
# usage: source EndToEndStart.sh <nimlo-draw> <left tool bar image strip>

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

# Quits through the File menu, answers No to the save question that the
# drawn (so modified) drawing brings, and checks that the program ends with
# status 0.
quit_discarding_drawing() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key x
  local question
  question=$(timeout "$STEP_TIMEOUT" xdotool search --sync --onlyvisible --name '^NimloDraw$' | head -n1) ||
    fail "no save question after exit"
  xdotool key n
  local status=0
  timeout "$STEP_TIMEOUT" tail --pid="$app_pid" -f /dev/null || fail "the program did not end"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/program.log")"
  echo "quit through the menu with exit status 0 (question window $question)"
}

for tool in Xvfb xdotool import convert compare xdpyinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (./build.sh test installs it)"
    exit "$SKIP_STATUS"
  fi
done

# Xvfb picks a free display itself and tells its number on descriptor 3.
Xvfb -displayfd 3 -screen 0 "$SCREEN_SPEC" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
timeout "$STEP_TIMEOUT" bash -c 'until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done' || fail "display $DISPLAY not ready"

export QT_QPA_PLATFORM=xcb
for dir in config data runtime home state; do mkdir -p "$work/$dir"; done
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
export XDG_STATE_HOME="$work/state"

program_args=()
if declare -F prepare_program >/dev/null; then prepare_program; fi
"$program" "${program_args[@]}" >"$work/program.log" 2>&1 &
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
