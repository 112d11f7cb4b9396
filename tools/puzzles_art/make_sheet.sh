#!/bin/sh
# Writes docs/art/puzzles-sheet.png: every colour-block level's preview (themes 1-7 and the two
# cakes' finished pictures), every classic picture with the four cutting masks, and the screens'
# pieces (covers, buttons, floaters, pop effects, the cake's parts). Needs rsvg-convert and
# ImageMagick's montage.
set -e
cd "$(dirname "$0")/../.."
out=docs/art/puzzles-sheet.png
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
n=0
for f in $(ls content/picture/puzzles/cb/*/preview.svg | sort -V) content/picture/puzzles/cake/background_cake1.svg \
         content/picture/puzzles/cake/background_cake2.svg $(ls content/picture/puzzles/classic/t*/l*.svg | sort -V) \
         content/picture/puzzles/masks/*.png content/picture/puzzles/ui/cover_*.svg content/picture/puzzles/ui/button_*.svg \
         content/picture/puzzles/ui/balloon_*.svg content/picture/puzzles/ui/bubble_*.svg content/picture/puzzles/ui/rocket_*.svg \
         content/picture/puzzles/ui/pop_*.svg content/picture/puzzles/ui/sparkle.svg content/picture/puzzles/cake/Select*.svg \
         content/picture/puzzles/cake/BigSoother*.svg content/picture/puzzles/cake/cream*.svg content/picture/puzzles/cake/deco_*.svg; do
  n=$((n + 1))
  case "$f" in
    *.svg) rsvg-convert -w 200 -h 200 --keep-aspect-ratio "$f" -o "$tmp/$(printf %03d $n).png" ;;
    *) convert "$f" -resize 200x200 "$tmp/$(printf %03d $n).png" ;;
  esac
done
montage "$tmp"/*.png -tile 12x -geometry 200x200+6+6 -background '#F5E2BC' "$out"
echo "$out: $n pictures"
