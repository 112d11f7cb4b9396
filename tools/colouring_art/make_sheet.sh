#!/bin/sh
# Renders every colouring page the way the app does (crisp, no antialiasing) and
# every album cover, and puts them on one contact sheet: one row per album with
# its cover first. Usage: make_sheet.sh [OUT.png]   (default docs/art/colouring-sheet.png)
# Needs rsvg-convert (librsvg2-bin) and ImageMagick (montage, convert).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
src="$root/content/picture/colouring"
out=${1:-"$root/docs/art/colouring-sheet.png"}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo '* { shape-rendering: crispEdges }' > "$tmp/crisp.css"
rows=""
for album in A1 A2 A3 A4 B1 B2; do
    rsvg-convert -w 320 -h 240 -b '#FFFFFF' "$src/covers/$album.svg" -o "$tmp/$album-00.png"
    for f in "$src/$album"/*.svg; do
        n=$(basename "$f" .svg)
        rsvg-convert -s "$tmp/crisp.css" -w 1024 -h 1024 "$f" -o "$tmp/big.png"
        convert "$tmp/big.png" -filter box -resize 240x240 "$tmp/$album-$n.png"
    done
    montage "$tmp/$album"-*.png -tile 9x1 -geometry '+8+8' -background '#E9E4EF' "$tmp/row-$album.png"
    rows="$rows $tmp/row-$album.png"
done
# shellcheck disable=SC2086
convert $rows -append "$out"
echo "wrote $out"
