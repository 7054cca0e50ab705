#!/usr/bin/env bash
# End-to-end test of playback in the real program on a virtual X display:
# on an animation of two layers whose top layer runs to frame 10 (opened
# from the command line, 1 frame per second), draw a segment on frame 0 of
# the bottom layer, go to the last frame, 10, from the menu, where the pen
# makes a keyframe on that layer, draw another there, then play from the
# menu and see both drawings on screenshots in turn; stop keeps the frame
# shown.
#
# usage: EndToEndPlayback.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

prepare_program() {
  printf '%s\n' 'nimlo-drawing 2' 'rate 1' 'layers 2' \
    'layer 上' 'flag 0' 'frames 11' 'keys 1' 'key 0' 'paths 0' \
    'layer 下' 'flag 0' 'frames 1' 'keys 1' 'key 0' 'paths 0' 'end' >"$work/animation.nmlf"
  program_args=("$work/animation.nmlf")
}

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndStart.sh" "$@"

# The timeline's rows are 20 pixels high.
readonly ROW_HEIGHT=20
# The panes right of the canvas are 300 pixels wide at the start.
readonly RIGHT_COLUMN_WIDTH=300

x0=$((pen_x + 150))
y0=$((pen_y + 160))
(( x0 + 200 < X + WIDTH - 300 && y0 + 160 < Y + HEIGHT - 150 )) || fail "window too small: ${WIDTH}x${HEIGHT}"

click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

# Frame 0: a horizontal segment; its middle is stroke only, away from the
# green tangent lines.
click "$x0" "$y0"
click "$((x0 + 200))" "$y0"
first="$((x0 + 100)) $y0"
# Frame 10: a vertical one beside it.
second="$((x0 + 50)) $((y0 + 100))"

black_near() {
  convert "$1" -crop "3x3+$(($2 - 1))+$(($3 - 1))" +repage txt:- | grep -q '#000000'
}

# Sets shown to "first", "second", "both" or "none" from a fresh screenshot.
look() {
  local shot="$work/$1.png" has_first=no has_second=no
  import -window root "$shot"
  # shellcheck disable=SC2086
  black_near "$shot" $first && has_first=yes
  # shellcheck disable=SC2086
  black_near "$shot" $second && has_second=yes
  case "$has_first$has_second" in
    yesyes) shown=both ;;
    yesno) shown=first ;;
    noyes) shown=second ;;
    *) shown=none ;;
  esac
}

expect_shown() {
  for _ in $(seq 20); do
    look "$2"
    [ "$shown" = "$1" ] && { echo "$2: $shown"; return 0; }
    sleep 0.3
  done
  fail "$2: expected $1, saw $shown"
}

expect_shown first drawn-on-frame-0

menu() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+c
  sleep 0.5
  xdotool key "$1"
}

# The last frame (制御 > 最後), 10: the bottom layer holds nothing there yet,
# and the timeline's red playhead line stands on it.
menu l
expect_shown none frame-10-empty
# Between the left tool bar and the right column of panes, whose swatches
# hold red too.
area_left=$((pen_x + 40))
area_right=$((X + WIDTH - RIGHT_COLUMN_WIDTH))
red=$(convert "$work/frame-10-empty.png" -crop "$((area_right - area_left))x${HEIGHT}+${area_left}+${Y}" +repage \
  -fill white +opaque '#FF0000' -format '%@' info: 2>/dev/null)
[[ "$red" =~ ^1x([0-9]+)\+[0-9]+\+[0-9]+$ ]] && (( BASH_REMATCH[1] > ROW_HEIGHT )) ||
  fail "no playhead line on the timeline ($red)"
echo "playhead line $red"

click "$((x0 + 50))" "$((y0 + 40))"
click "$((x0 + 50))" "$((y0 + 160))"
xdotool mousemove "$((X + WIDTH - 5))" "$((Y + HEIGHT - 5))"
expect_shown second drawn-on-frame-10

# Play (制御 > 再生): from frame 10, then from frame 0 again, a second a frame.
menu p
seen_first=no seen_second=no
for i in $(seq 60); do
  look "playing-$i"
  [ "$shown" = first ] && seen_first=yes
  [ "$shown" = second ] && seen_second=yes
  [ "$shown" = both ] && fail "playing: both drawings at once"
  [ "$seen_first$seen_second" = yesyes ] && break
  sleep 0.2
done
[ "$seen_first$seen_second" = yesyes ] || fail "playing: frame 0 seen $seen_first, frame 10 seen $seen_second"
echo "playing: both frames shown in turn"

# Stop (制御 > 停止) keeps the frame shown.
menu s
sleep 0.5
look stopped
stopped=$shown
sleep 2.5
look still-stopped
[ "$shown" = "$stopped" ] || fail "stopped on $stopped, later showed $shown"
echo "stopped on $stopped"

quit_discarding_drawing
