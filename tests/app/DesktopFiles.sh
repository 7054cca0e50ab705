#!/usr/bin/env bash
# Checks the desktop files with the freedesktop tools that read them: the
# desktop entry with desktop-file-validate, the AppStream metadata with
# appstreamcli, the MIME type with xmllint and update-mime-database. Both sets
# are checked: what `cmake --install` writes (into a temporary prefix) and
# what the program registers for the user at start; the install holds the
# guide too. Exit 77: a tool is
# missing, so the check is skipped.
#
# usage: DesktopFiles.sh <build folder> <nimlo-draw>
set -euo pipefail

build=$1
program=$2

for tool in desktop-file-validate appstreamcli xmllint update-mime-database cmake; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (see the README for the test set-up)"
    exit 77
  fi
done

work=$(mktemp -d)
# The program refreshes the desktop caches in the background after it
# registers; their writes may still be landing while the folder goes.
cleanup() {
  for _ in 1 2 3 4 5; do
    rm -rf "$work" 2>/dev/null && return
    sleep 0.5
  done
}
trap cleanup EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A tool passes a file only when it exits 0 and says nothing: hints and
# infos name real shortcomings too.
quiet_pass() {
  local what=$1
  shift
  local output
  if ! output=$("$@" 2>&1); then
    fail "$what: $output"
  elif [ -n "$output" ]; then
    fail "$what: $output"
  fi
}

check_desktop_entry() {
  local file=$1 program_path=$2
  [ -f "$file" ] || { fail "no desktop entry at $file"; return; }
  quiet_pass "desktop-file-validate $file" desktop-file-validate "$file"
  grep -qx 'MimeType=application/x-nimlodraw-document;' "$file" || fail "$file: the document type is not offered"
  # Exec keys as the desktop entry format quotes them; the program path is
  # the first word of each.
  local execs
  execs=$(grep '^Exec=' "$file")
  [ "$(echo "$execs" | wc -l)" -eq 3 ] || fail "$file: expected open, print and print-to: $execs"
  echo "$execs" | grep -qF -- "$program_path" || fail "$file: Exec does not name $program_path: $execs"
  echo "$execs" | grep -q ' /p %f$' || fail "$file: no print action: $execs"
  echo "$execs" | grep -q ' /pt %f$' || fail "$file: no print-to action: $execs"
}

check_mime_type() {
  local file=$1 expect_glob=$2
  [ -f "$file" ] || { fail "no MIME type at $file"; return; }
  quiet_pass "xmllint $file" xmllint --noout "$file"
  local data="$work/mime-data-$RANDOM"
  local mime="$data/mime"
  mkdir -p "$mime/packages"
  cp "$file" "$mime/packages/"
  # In the search path, so that the tool has nothing to note but faults.
  quiet_pass "update-mime-database on $file" env XDG_DATA_HOME="$data" update-mime-database "$mime"
  [ -f "$mime/application/x-nimlodraw-document.xml" ] || fail "update-mime-database made no entry for $file"
  if [ "$expect_glob" = yes ]; then
    grep -q ':application/x-nimlodraw-document:\*\.nmlf' "$mime/globs2" || fail "$file: *.nmlf is not in the compiled globs"
  fi
}

# What `cmake --install` writes.
prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  fail "cmake --install failed: $(cat "$work/install.log")"
else
  check_desktop_entry "$prefix/share/applications/nimlodraw.desktop" "$prefix/bin/nimlo-draw"
  check_mime_type "$prefix/share/mime/packages/nimlodraw-document.xml" yes
  for guide in guide.md guide.ja.md guide-images/window-en.png guide-images/window-ja.png; do
    [ -f "$prefix/share/doc/NimloDraw/$guide" ] || fail "the guide's $guide is not installed"
  done
  metainfo="$prefix/share/metainfo/io.github.nimlo.NimloDraw.metainfo.xml"
  if [ -f "$metainfo" ]; then
    # --strict fails on anything above a pedantic hint, infos included.
    if ! report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || echo "$report" | grep -qE '^[EWI]:'; then
      fail "appstreamcli: $report"
    fi
  else
    fail "no AppStream metadata at $metainfo"
  fi
fi

# What the program registers at start, from a folder whose name needs quoting.
bindir="$work/bin dir"
mkdir -p "$bindir" "$work/data" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$bindir/nimlo-draw"
if ! XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/none" XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen "$bindir/nimlo-draw" /register >"$work/register.log" 2>&1; then
  fail "nimlo-draw /register failed: $(cat "$work/register.log")"
fi
check_desktop_entry "$work/data/applications/nimlodraw.desktop" "\"$bindir/nimlo-draw\""
check_mime_type "$work/data/mime/packages/nimlodraw-document.xml" yes

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "desktop entry, AppStream metadata and MIME type pass their validators"
