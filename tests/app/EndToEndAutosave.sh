#!/usr/bin/env bash
# End-to-end test of autosave and recovery in the real program on a virtual
# X display, with autosaves every second through the settings: draw a pen
# segment and wait for its autosave; a second program started meanwhile
# neither offers nor removes the first one's autosave; kill the first with
# SIGKILL; the next start asks, Enter (復元) brings the segment back as an
# unsaved drawing, and its normal end leaves the autosave folder empty.
#
# usage: EndToEndAutosave.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

readonly RECOVERY_TITLE='図面の復元'

# The visible windows titled as the recovery question, one id a line.
# xdotool's own name match misses titles beyond ASCII in a Japanese locale,
# so every visible window's name is compared here.
recovery_questions() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$RECOVERY_TITLE" ]; then echo "$id"; fi
  done
}

# Waits until the recovery question is shown (expected "yes") or gone ("no").
wait_for_question() {
  local expected=$1
  for _ in $(seq $((STEP_TIMEOUT * 5))); do
    question=$(recovery_questions | head -n1)
    if { [ "$expected" = yes ] && [ -n "$question" ]; } || { [ "$expected" = no ] && [ -z "$question" ]; }; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

prepare_program() {
  # The user's settings file: the program's own folder, its name.
  local settings="$XDG_CONFIG_HOME/NimloDraw"
  mkdir -p "$settings"
  printf '%s\n' '[autosave]' 'intervalSeconds=1' >"$settings/NimloDraw.conf"
}

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndStart.sh" "$@"

autosaves="$XDG_STATE_HOME/NimloDraw/autosave"
other_pid=""
# The programs this script starts besides the one EndToEndStart.sh ends.
trap 'if [ -n "$other_pid" ]; then kill "$other_pid" 2>/dev/null || true; fi; cleanup' EXIT

x0=$((pen_x + 150))
y0=$((pen_y + 160))
(( x0 + 200 < X + WIDTH - 300 && y0 + 120 < Y + HEIGHT - 150 )) || fail "window too small: ${WIDTH}x${HEIGHT}"
for point in "$x0 $y0" "$((x0 + 200)) $y0"; do
  read -r x y <<<"$point"
  xdotool mousemove "$x" "$y" click 1
  sleep 0.3
done
xdotool mousemove "$((X + WIDTH - 5))" "$((Y + HEIGHT - 5))"
# The segment's middle, relative to the window: stroke only, away from the
# green tangent lines.
readonly MIDDLE_DX=$((x0 + 100 - X)) MIDDLE_DY=$((y0 - Y))

black_near() {
  convert "$1" -crop "3x3+$(($2 - 1))+$(($3 - 1))" +repage txt:- | grep -q '#000000'
}

# The first program's autosave, once it holds a path.
first_drawing=""
for _ in $(seq 60); do
  for file in "$autosaves"/"$app_pid"-*.nmlf; do
    if [ -f "$file" ] && [ -f "${file%.nmlf}.owner" ] && grep -q '^paths [1-9]' "$file"; then first_drawing=$file; fi
  done
  [ -n "$first_drawing" ] && break
  sleep 0.5
done
[ -n "$first_drawing" ] || fail "no autosave with the segment in $autosaves: $(ls -la "$autosaves" 2>&1)"
echo "autosaved to $first_drawing"

# A second program while the first runs: no question, and its normal end
# leaves the first one's autosave where it is.
"$program" >"$work/other.log" 2>&1 &
other_pid=$!
other_window=$(timeout "$STEP_TIMEOUT" xdotool search --sync --onlyvisible --pid "$other_pid" --name 'Nimlo Draw 0\.1$' |
  head -n1) || fail "the second program's window did not appear: $(cat "$work/other.log")"
# The question would come right after the window; give it that moment.
sleep 2
if [ -n "$(recovery_questions)" ]; then
  fail "the second program offered the running program's autosave"
fi
# Quits through its File menu, opened with a click, as the first program's
# window lies under it and would take keys sent to the display.
other_x=$(xdotool getwindowgeometry --shell "$other_window" | sed -n 's/^X=//p')
other_y=$(xdotool getwindowgeometry --shell "$other_window" | sed -n 's/^Y=//p')
# A loaded machine may be slow to open the menu, so the click is tried again.
ended=false
for _ in 1 2 3; do
  xdotool mousemove "$((other_x + 20))" "$((other_y + 8))" click 1
  sleep 1
  xdotool key x
  if timeout 10 tail --pid="$other_pid" -f /dev/null; then ended=true; break; fi
done
$ended || fail "the second program did not end"
status=0
wait "$other_pid" || status=$?
other_pid=""
[ "$status" -eq 0 ] || fail "the second program ended with status $status: $(cat "$work/other.log")"
[ -f "$first_drawing" ] || fail "the second program's end removed the first one's autosave"
echo "a second program left the first one's autosave alone"

kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
[ -f "$first_drawing" ] || fail "the autosave went with the killed program"

"$program" >"$work/program.log" 2>&1 &
app_pid=$!
wait_for_question yes ||
  fail "no recovery question after the kill: $(cat "$work/program.log")"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key --clearmodifiers Return
wait_for_question no ||
  fail "the recovery question stayed"
[ ! -f "$first_drawing" ] || fail "the restored autosave still lies under the killed program's name"

window=$(timeout "$STEP_TIMEOUT" xdotool search --sync --onlyvisible --pid "$app_pid" --name 'Nimlo Draw 0\.1$' |
  head -n1) || fail "the restarted program's window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
restored=false
for _ in $(seq 20); do
  import -window root "$work/restored.png"
  if black_near "$work/restored.png" $((X + MIDDLE_DX)) $((Y + MIDDLE_DY)); then restored=true; break; fi
  sleep 0.3
done
$restored || fail "the segment did not come back at $((X + MIDDLE_DX)),$((Y + MIDDLE_DY))"
echo "復元 brought the segment back"

# The restored drawing is unsaved, so quitting asks; the normal end then
# removes its autosave.
quit_discarding_drawing
leftover=$(find "$autosaves" -type f | wc -l)
[ "$leftover" -eq 0 ] || fail "autosave files left after a normal end: $(ls -la "$autosaves")"
echo "a normal end left no autosave"
