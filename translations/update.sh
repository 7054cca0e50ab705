#!/usr/bin/env bash
# Refreshes the translation sources from the code: new texts appear as
# unfinished entries, and the entries of removed texts are dropped.
# Usage: translations/update.sh [lupdate] [ts files...] (all of
# translations/*.ts by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${1:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}"
shift $(( $# > 0 ? 1 : 0 ))
if [ $# -eq 0 ]; then set -- "$root"/translations/*.ts; fi
# No line numbers: an edit elsewhere in a file must not touch the catalogues.
exec "$lupdate" -silent -no-obsolete -locations none -source-language ja -extensions cpp,h "$root/src" -ts "$@"
