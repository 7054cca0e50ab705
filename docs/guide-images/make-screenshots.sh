#!/usr/bin/env bash
# Makes the pictures of docs/guide.md and docs/guide.ja.md from the real
# program: starts it on a virtual display once per language with a small
# bouncing-ball animation, draws a path with the pen through the mouse, and
# saves crops of the window, the panes, the onion skin and the export dialog
# as small PNG files beside this script.
#
# usage: docs/guide-images/make-screenshots.sh <nimlo-draw>
set -euo pipefail

program=$(realpath "$1")
out=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly SCREEN_SPEC=1024x768x24
readonly STEP_TIMEOUT=30
readonly COLOURS=96
readonly GROUND_COLOUR='#5D6D3A'   # a palette this small keeps the files small and the text sharp

for tool in Xvfb xdotool import convert xdpyinfo awk; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (./build.sh test installs it)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/guide.XXXXXX)
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# One closed circle of four cubic segments around (cx, cy), as a path block.
circle() {
  awk -v cx="$1" -v cy="$2" -v r="$3" 'BEGIN {
    k = int(r * 0.5523 + 0.5)
    print "style #c0392b 3 #e74c3c closed"
    print "path 13"
    printf "%d %d\n%d %d\n%d %d\n", cx + r, cy, cx + r, cy + k, cx + k, cy + r
    printf "%d %d\n%d %d\n%d %d\n", cx, cy + r, cx - k, cy + r, cx - r, cy + k
    printf "%d %d\n%d %d\n%d %d\n", cx - r, cy, cx - r, cy - k, cx - k, cy - r
    printf "%d %d\n%d %d\n%d %d\n", cx, cy - r, cx + k, cy - r, cx + r, cy - k
    printf "%d %d\n", cx + r, cy
  }'
}

# A ball bouncing once over a ground line, thirteen frames at 12 per second.
write_animation() {
  local ground=$1 ball=$2 file=$3
  {
    printf '%s\n' 'nimlo-drawing 3' 'rate 12' 'layers 2' "layer $ground" 'flag 0' 'frames 13' 'keys 1' 'key 0' \
      'paths 1' "style $GROUND_COLOUR 6 none" 'path 4' '40 420' '240 420' '440 420' '640 420'
    printf '%s\n' "layer $ball" 'flag 0' 'frames 13' 'keys 5'
    local frame x y
    for frame in 0 3 6 9 12; do
      x=$((100 + frame * 35))
      case $frame in 0 | 12) y=170 ;; 3 | 9) y=330 ;; *) y=388 ;; esac
      printf '%s\n' "key $frame" 'paths 1'
      circle "$x" "$y" 30
    done
    echo end
  } >"$file"
}

start_display() {
  Xvfb -displayfd 3 -screen 0 "$SCREEN_SPEC" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  timeout "$STEP_TIMEOUT" bash -c 'until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done'
}

# Starts the program in the given locale with settings of its own; sets
# window, X, Y, WIDTH and HEIGHT.
start_program() {
  local locale=$1 file=$2 home="$work/home-$1"
  mkdir -p "$home/config" "$home/data" "$home/state"
  LANG=$locale LANGUAGE="" LC_ALL="" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" QT_QPA_PLATFORM=xcb "$program" "$file" >"$work/program.log" 2>&1 &
  app_pid=$!
  window=$(timeout "$STEP_TIMEOUT" xdotool search --sync --onlyvisible --name 'Nimlo Draw 0\.1$' | head -n1)
  xdotool windowmove --sync "$window" 0 0 2>/dev/null || true
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

stop_program() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

key() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
  sleep 0.4
}

# Saves the screen's rectangle W x H at (left, top) as a small PNG.
shoot() {
  local name=$1 width=$2 height=$3 left=$4 top=$5 scale=${6:-100}
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${width}x${height}+${left}+${top}" +repage -resize "${scale}%" \
    -strip -colors "$COLOURS" "PNG8:$out/$name"
  echo "wrote $out/$name"
}

# The canvas's origin on the screen, from the ground line the animation
# draws from (40, 420) in the colour GROUND_COLOUR, 6 units wide.
find_canvas() {
  import -window root "$work/screen.png"
  read -r canvas_x canvas_y < <(convert "$work/screen.png" txt:- |
    awk -F'[,: ]+' -v c="$GROUND_COLOUR" 'toupper($0) ~ toupper(c) { if (x == "" || $1 < x) x = $1; if (y == "" || $2 < y) y = $2 }
                                          END { print x, y }')
  canvas_x=$((canvas_x - 40))
  canvas_y=$((canvas_y - 417))
}

shoot_language() {
  local lang=$1 locale=$2 ground=$3 ball=$4
  write_animation "$ground" "$ball" "$work/ball-$lang.nmlf"
  start_program "$locale" "$work/ball-$lang.nmlf"
  find_canvas
  echo "window ${WIDTH}x${HEIGHT}+$X+$Y, canvas from $canvas_x,$canvas_y"

  shoot "window-$lang.png" "$WIDTH" "$HEIGHT" "$X" "$Y" 60

  # Frame 6 with the onion skin: the ball on the ground, its last and next
  # positions faint beside it.
  xdotool mousemove "$((canvas_x + 700))" "$((canvas_y + 60))" click 2
  key period period period period period period
  key alt+v
  key n
  shoot "onion-$lang.png" 620 170 "$((canvas_x + 30))" "$((canvas_y + 265))" 70
  key alt+v
  key n

  # The timeline: the layers' names and the keyframes of the ball.
  shoot "timeline-$lang.png" 420 72 "$canvas_x" "$((Y + 64))" 100

  # A curve with the pen: a click, two drags that pull out handles, a click.
  key p
  local px=$((canvas_x + 380)) py=$((canvas_y + 230))
  xdotool mousemove "$px" "$py" click 1
  sleep 0.2
  local step
  for target in "$((px + 90)) $((py - 120))" "$((px + 200)) $((py - 20))"; do
    set -- $target
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4 5; do xdotool mousemove "$(($1 + step * 10))" "$(($2 + step * 6))"; sleep 0.05; done
    xdotool mouseup 1
    sleep 0.2
  done
  xdotool mousemove "$((px + 280))" "$((py - 110))" click 1
  sleep 0.4
  shoot "pen-$lang.png" 360 220 "$((px - 30))" "$((py - 170))" 100
  key Escape

  # The style of the paths to come, beside the swatches.
  shoot "style-$lang.png" 300 "$((HEIGHT / 2))" "$((X + WIDTH - 300))" "$((Y + 50))" 80

  # The export dialog, over the window.
  key alt+f
  key e
  sleep 1
  local dialog
  dialog=$(xdotool search --onlyvisible --pid "$app_pid" | grep -vx "$window" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DIALOG_/')"
  shoot "export-$lang.png" "$DIALOG_WIDTH" "$DIALOG_HEIGHT" "$DIALOG_X" "$DIALOG_Y" 80
  key Escape
  stop_program
}

start_display
shoot_language ja ja_JP.UTF-8 地面 ボール
shoot_language en en_US.UTF-8 Ground Ball
