#!/bin/sh
# Renders every shell and common picture to PNG at its authored size and fails when librsvg
# prints anything (a warning usually means an unsupported or broken construct).
# Usage: docs/art/render_all.sh [out_dir]   (default: /tmp/bramblet_art)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/bramblet_art}
mkdir -p "$out"
status=0
for svg in "$root"/content/picture/shell/*.svg "$root"/content/picture/shell/parents/*.svg "$root"/content/picture/common/*.svg; do
  [ -e "$svg" ] || continue
  group=$(basename "$(dirname "$svg")")
  png="$out/${group}_$(basename "$svg" .svg).png"
  if ! msg=$(rsvg-convert "$svg" -o "$png" 2>&1) || [ -n "$msg" ]; then
    echo "FAIL $svg: $msg"
    status=1
  fi
  if grep -q -e '<text' -e '<image' -e 'href=' -e 'filter' "$svg"; then
    echo "FAIL $svg: uses text, images, links or filters"
    status=1
  fi
done
[ $status -eq 0 ] && echo "all pictures render cleanly into $out"
exit $status
