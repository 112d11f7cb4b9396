#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts Bramblet.
# With a display it opens the window; without one it says so, runs the app headless for a
# moment and writes a screenshot, printing where. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache (installed by the package script) reuses compilations across clones of the project.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# Every file is compiled with a precompiled header: ccache caches such compilations only with
# this sloppiness (the header image is still part of what it hashes).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

app=build/release/app/bramblet
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$app" "$@"
fi

echo "No display found: running Bramblet headless and taking a screenshot instead."
shot="$PWD/build/release/bramblet-screenshot.png"
script="$(mktemp)"
trap 'rm -f "$script"' EXIT
printf 'wait 7\nscreenshot %s\n' "$shot" > "$script"
"$app" --headless --script "$script" "$@"
echo "Screenshot: $shot"
