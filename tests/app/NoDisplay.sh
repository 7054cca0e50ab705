#!/bin/bash
# The real program without a display it can open: one line that says so and
# a failure status, never an abort. Also with the toolkit's option words on
# the command line, which must not reach the toolkit.
# Usage: NoDisplay.sh path/to/nimlo-draw
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime HOME=$work
mkdir -m 0700 "$XDG_RUNTIME_DIR"
failures=0

check() {
  local what=$1
  shift
  env -u WAYLAND_DISPLAY "$@" >"$work/out" 2>"$work/err" </dev/null
  local status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [[ $status -ne 1 || $lines -ne 1 ]] || ! grep -q 'ディスプレイを開けません' "$work/err"; then
    echo "FAIL: $what: status $status, $lines lines:"
    cat "$work/err"
    failures=$((failures + 1))
  else
    echo "PASS: $what"
  fi
}

check "display that does not exist" QT_QPA_PLATFORM=xcb DISPLAY=:97531 "$program"
check "no display at all" -u DISPLAY QT_QPA_PLATFORM=xcb "$program"
check "platform that does not exist" QT_QPA_PLATFORM=nosuchplatform "$program"
check "toolkit's display word" QT_QPA_PLATFORM=xcb DISPLAY=:97531 "$program" -display :0
check "toolkit's platform word" QT_QPA_PLATFORM=xcb DISPLAY=:97531 "$program" -platform offscreen
exit $((failures > 0))
