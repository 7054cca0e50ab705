#!/usr/bin/env bash
# End-to-end test of a tween in the real program on a virtual X display: on
# an animation whose top layer runs to frame 10 (opened from the command
# line, 2 frames per second), draw a horizontal segment on frame 0 of the
# bottom layer and another 100 pixels lower on frame 10, make a tween from
# frame 0 (制御 > トゥイーンを作成), step to frame 5 and see the segment
# halfway between the two, then play and see it pass there too.
#
# usage: EndToEndTween.sh <nimlo-draw> <left tool bar image strip>
set -euo pipefail

prepare_program() {
  printf '%s\n' 'nimlo-drawing 2' 'rate 2' 'layers 2' \
    'layer 上' 'flag 0' 'frames 11' 'keys 1' 'key 0' 'paths 0' \
    'layer 下' 'flag 0' 'frames 1' 'keys 1' 'key 0' 'paths 0' 'end' >"$work/animation.nmlf"
  program_args=("$work/animation.nmlf")
}

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndStart.sh" "$@"

x0=$((pen_x + 150))
y0=$((pen_y + 160))
(( x0 + 200 < X + WIDTH - 300 && y0 + 160 < Y + HEIGHT - 150 )) || fail "window too small: ${WIDTH}x${HEIGHT}"

click() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

menu() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+c
  sleep 0.5
  xdotool key "$1"
  sleep 0.3
}

black_near() {
  convert "$1" -crop "3x3+$(($2 - 1))+$(($3 - 1))" +repage txt:- | grep -q '#000000'
}

# Sets shown to "top", "middle", "bottom" or "none" (or several joined)
# from a fresh screenshot: where the segment's middle is.
look() {
  local shot="$work/$1.png" where=""
  import -window root "$shot"
  black_near "$shot" "$((x0 + 100))" "$y0" && where+=top
  black_near "$shot" "$((x0 + 100))" "$((y0 + 50))" && where+=middle
  black_near "$shot" "$((x0 + 100))" "$((y0 + 100))" && where+=bottom
  shown=${where:-none}
}

expect_shown() {
  for _ in $(seq 20); do
    look "$2"
    [ "$shown" = "$1" ] && { echo "$2: $shown"; return 0; }
    sleep 0.3
  done
  fail "$2: expected $1, saw $shown"
}

# Frame 0, then frame 10 (制御 > 最後), where the pen makes a keyframe.
click "$x0" "$y0"
click "$((x0 + 200))" "$y0"
expect_shown top drawn-on-frame-0
menu l
click "$x0" "$((y0 + 100))"
click "$((x0 + 200))" "$((y0 + 100))"
xdotool mousemove "$((X + WIDTH - 5))" "$((Y + HEIGHT - 5))"
expect_shown bottom drawn-on-frame-10

# Back to frame 0 (制御 > 最初) and the tween from there.
menu f
expect_shown top back-on-frame-0
menu t
for _ in 1 2 3 4 5; do menu n; done
expect_shown middle tweened-frame-5

# Playback passes through the frames between.
menu p
seen=no
for i in $(seq 60); do
  look "playing-$i"
  [ "$shown" = middle ] && { seen=yes; break; }
  sleep 0.1
done
[ "$seen" = yes ] || fail "playing: the tweened middle was never shown"
echo "playing: the tweened middle shown"
menu s

quit_discarding_drawing
