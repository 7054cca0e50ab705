#!/usr/bin/env bash
# The switches that only print, run on the real program without any display:
# each ends at once with status 0 and its text on standard output, and
# nothing on standard error. Last, a print switch that fails says so in one
# line.
#
# usage: CommandLineAnswers.sh <nimlo-draw>
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the program with the arguments, no display and no platform plugin set.
answer() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$@" \
    >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "'$*' ended with status $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "'$*' wrote to standard error: $(cat "$work/err")"
}

for switch in --version -v; do
  answer "$switch"
  [ "$(cat "$work/out")" = "Nimlo Draw 0.1" ] || fail "$switch printed: $(cat "$work/out")"
done

for switch in --help -h; do
  answer "$switch"
  for part in "使い方: nimlo-draw" "-h, --help" "-v, --version" "--export" "終了コード:"; do
    grep -qF -- "$part" "$work/out" || fail "$switch: '$part' missing from: $(cat "$work/out")"
  done
done

# Help wins wherever it stands, even after a file name.
answer some-file.nmlf --help
grep -qF -- "使い方: nimlo-draw" "$work/out" || fail "help after a file name was not printed"
# Printing a drawing that is not there fails in one line that names the
# file, a byte that is not UTF-8 shown as \xHH rather than as a stand-in.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" timeout 20 \
  "$program" /p "$work/$(printf 'caf\351.nmlf')" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "printing a missing drawing ended with status $status: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "printing a missing drawing said: $(cat "$work/err")"
grep -qF -- "$work/caf\xE9.nmlf" "$work/err" || fail "the missing drawing's name is not shown: $(cat "$work/err")"
echo "PASS"
