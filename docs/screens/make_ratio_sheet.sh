#!/bin/bash
# Builds docs/screens/colouring-at-four-ratios.png: the colouring book's table, a drawing with one
# fill, the album choice and the kids menu at 4:3, 16:10, 16:9 and 20:9, each played in a real
# window under Xvfb. Needs a release build, xvfb-run, xdotool and ImageMagick.
# Usage: docs/screens/make_ratio_sheet.sh [build/release/app/bramblet] [output.png]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(realpath "${1:-$here/../../build/release/app/bramblet}")
out=${2:-$here/colouring-at-four-ratios.png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sizes="1024x768 1280x800 1920x1080 2400x1080"

# Starts the program on SCENE in a window of SIZE, runs the xdotool steps ("x,y" taps in
# fractions of the height from the centre column, "shot:NAME"), each after a pause.
play() {
  local size=$1 scene=$2; shift 2
  local w=${size%x*} h=${size#*x} steps="" s
  for s in "$@"; do
    case $s in
      shot:*) steps+="import -window root $tmp/${s#shot:}-$size.png; " ;;
      *) local dx=${s%,*} dy=${s#*,}
         steps+="xdotool mousemove $(awk "BEGIN{print int($w/2+$dx*$h)}") $(awk "BEGIN{print int($dy*$h)}") click 1; sleep 4; " ;;
    esac
  done
  xvfb-run -a -s "-screen 0 ${size}x24" bash -c "
    '$bin' --data-dir '$tmp/data-$scene-$size' --size $size --scene $scene --seed 3 --no-gate >/dev/null 2>&1 &
    p=\$!; sleep 6; $steps kill \$p; wait \$p 2>/dev/null || true"
}

for size in $sizes; do
  # album 1 on the album choice, its first drawing on the table, one fill in the middle
  play "$size" SelectAlbum shot:choice -0.225,0.42 shot:table -0.4,0.5 0,0.5 shot:drawing &
  play "$size" menu shot:menu &
done
wait
rows=""
for row in table drawing choice menu; do
  montage $(for s in $sizes; do echo "$tmp/$row-$s.png"; done) -resize x300 -tile 4x1 \
    -geometry +6+6 -background '#333' "$tmp/row-$row.png"
  rows+=" $tmp/row-$row.png"
done
montage $rows -tile 1x4 -geometry +0+0 -depth 8 png:- | convert - -resize 1400x +dither -colors 128 "$out"
echo "$out"
