#!/usr/bin/env bash
# Sets up a Debian 12 machine for Nimlo Draw and builds it.
#   ./build.sh run    build and start the program
#   ./build.sh test   build with sanitizers and run the whole test suite headless
#   ./build.sh bench  build and run the benchmarks, then the window benchmark (bench/window-bench.sh)
set -euo pipefail
cd "$(dirname "$0")"

# ffmpeg makes the movies of File > Export and --export; the rest works without it.
BASE_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl-dev libcups2-dev fonts-ipafont-gothic
               qt6-translations-l10n qt6-l10n-tools ffmpeg)
# The export tests read our files back with other programs: rsvg-convert,
# pdfinfo and pdftoppm, xmllint, ffprobe (with ffmpeg). The import tests
# compare their pictures of sample SVG files with rsvg-convert's.
TEST_PACKAGES=(xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev librsvg2-bin
               cups printer-driver-cups-pdf poppler-utils desktop-file-utils appstream libxml2-utils shared-mime-info)
# The window benchmark drives the program on a virtual display.
BENCH_PACKAGES=(libbenchmark-dev libcairo2-dev xvfb xdotool)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs only what is missing, so a ready machine goes straight to the build.
ensure_packages() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

case "${1:-}" in
  run)
    ensure_packages "${BASE_PACKAGES[@]}"
    build_preset app
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: run it on a virtual display with 'xvfb-run -a ./build.sh run'." >&2
      exit 1
    fi
    exec build/app/src/app/nimlo-draw "${@:2}"
    ;;
  test)
    ensure_packages "${BASE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build_preset test
    ctest --preset test -j "$(nproc)"
    ;;
  bench)
    ensure_packages "${BASE_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    build_preset bench
    for program in build/bench/bench/nimlo-bench-*; do
      [ -x "$program" ] && "$program" "${@:2}"
    done
    bench/window-bench.sh build/bench
    ;;
  *)
    echo "usage: $0 run | test | bench" >&2
    exit 2
    ;;
esac
