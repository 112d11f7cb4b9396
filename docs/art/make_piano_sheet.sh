#!/bin/sh
# Builds docs/art/piano-sheet.png: every picture of the piano (content/picture/piano) and of the
# 88-key keyboard (content/picture/keyboard), each labelled with its file name. Needs
# rsvg-convert (librsvg2-bin), ImageMagick and the Andika font. The pictures themselves come
# from tools/piano_art/build.py.
# Usage: docs/art/make_piano_sheet.sh [output.png]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$here/piano-sheet.png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
font=/usr/share/fonts/truetype/andika/Andika-Regular.ttf
for dir in piano keyboard; do
  for f in "$root/content/picture/$dir"/*.svg; do
    n=$(basename "$f" .svg)
    rsvg-convert -h 170 "$f" -o "$tmp/$dir-$n.png"
  done
done
montage "$tmp"/*.png -font "$font" -pointsize 16 -fill '#3B2A4A' -set label '%t' \
  -tile 10x -geometry 190x190+8+8 -background '#F4F0FA' "$out"
