#!/bin/sh
# Rebuilds docs/art/desktop-sheet.png: the desktop shell's pictures (content/picture/desktop/,
# written by tools/desktop_ui/build.py) on the art style's cream, then the parental gate (its
# ring half full) and the quit question as the program draws them at 1280 x 800.
# Usage: docs/art/make_desktop_sheet.sh   (needs rsvg-convert, ImageMagick, xvfb-run and a
# release build)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for name in gate_star gate_ring_track gate_ring app_icon; do
  rsvg-convert "$root/content/picture/desktop/$name.svg" -o "$tmp/$name.png"
done
cat > "$tmp/shots.txt" <<SCRIPT
wait 6.5
tap-button btnShowPrivacy
wait 0.6
down 0 612 481
down 1 668 481
wait 1.0
screenshot $tmp/gate.png
up 0
up 1
key back
wait 1.5
tap-button ExitGame
wait 0.6
screenshot $tmp/quit.png
quit
SCRIPT
xvfb-run -a -s '-screen 0 1280x800x24' "$root/build/release/app/bramblet" --size 1280x800 \
  --data-dir "$tmp/data" --script "$tmp/shots.txt" >/dev/null 2>&1
montage "$tmp/gate_star.png" "$tmp/gate_ring_track.png" "$tmp/gate_ring.png" "$tmp/app_icon.png" \
  -tile 4x1 -geometry 300x300+20+20 -background '#FFF5E1' "$tmp/pictures.png"
montage "$tmp/gate.png" "$tmp/quit.png" -tile 2x1 -geometry 640x400+10+10 -background '#FFF5E1' "$tmp/screens.png"
convert "$tmp/pictures.png" "$tmp/screens.png" -background '#FFF5E1' -gravity center -append \
  "$root/docs/art/desktop-sheet.png"
echo "wrote docs/art/desktop-sheet.png"
