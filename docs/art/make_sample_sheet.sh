#!/bin/sh
# Builds docs/art/sample-sheet.png: the palette, the shell and common pictures, an assembled pop-up,
# and mock-ups of the home hub, the kids menu and the closed curtain. Needs rsvg-convert
# (librsvg2-bin), ImageMagick and the Andika font.
# Usage: docs/art/make_sample_sheet.sh [output.png]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
shell="$root/content/picture/shell"
common="$root/content/picture/common"
out=${1:-$here/sample-sheet.png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
font=/usr/share/fonts/truetype/andika/Andika-Bold.ttf
ink='#3B2A4A'
cream='#FFF5E1'

# svg → png at a given width (height follows the viewBox)
r() { rsvg-convert -w "$2" "$1" -o "$3"; }

# --- palette -----------------------------------------------------------------------------------
sw=""
i=0
for entry in \
  "sky blue:#5BC0F0:#3A9BD6:#A8E0FA" "grass green:#7BCB4E:#5AA838:#B5E59A" \
  "sunny yellow:#FFD23F:#F0AE1E:#FFE98F" "coral red:#FF6B6B:#E04B55:#FFA3A3" \
  "soft orange:#FFA94D:#F0862A:#FFCD94" "lavender:#B59CF0:#8F75D6:#D8CBFA" \
  "pink:#FF9BC8:#F070A8:#FFC8E0" "warm cream:#FFF5E1:#F5E2BC:#FFFBF2" \
  "wood:#C98B5A:#8E5631:#F2C9A0" "outline:#3B2A4A:#3B2A4A:#7A6A8A"; do
  name=${entry%%:*}; rest=${entry#*:}
  base=${rest%%:*}; rest=${rest#*:}; shade=${rest%%:*}; light=${rest#*:}
  convert -size 250x250 xc:"$cream" \
    -fill "$base" -stroke "$ink" -strokewidth 6 -draw "roundrectangle 20,10 230,150 28,28" \
    -stroke none -fill "$shade" -draw "roundrectangle 34,120 125,144 10,10" \
    -fill "$light" -draw "roundrectangle 125,120 216,144 10,10" \
    -font "$font" -fill "$ink" -pointsize 26 -gravity north -annotate +0+160 "$name" \
    -pointsize 21 -annotate +0+194 "$base" -annotate +0+220 "$shade · $light" \
    "$tmp/sw$i.png"
  sw="$sw $tmp/sw$i.png"; i=$((i+1))
done
convert $sw +append "$tmp/palette.png"

label() { # image, caption, output[, tile width, point size] → labelled tile on cream
  w=${4:-$(identify -format '%[fx:w+30]' "$1")}
  convert "$1" -background "$cream" -gravity center -extent "${w}x$(identify -format '%[fx:h+20]' "$1")" \
    \( -size "${w}x44" xc:"$cream" -font "$font" -pointsize "${5:-24}" -fill "$ink" \
       -gravity center -annotate +0+0 "$2" \) -append "$3"
}

# --- launchers ---------------------------------------------------------------------------------
row=""
for n in car_wash kids_menu colouring drawing_pad piano drum xylophone cartoon; do
  r "$shell/launcher_$n.svg" 240 "$tmp/l_$n.png"; label "$tmp/l_$n.png" "${n}" "$tmp/ll_$n.png" 300; row="$row $tmp/ll_$n.png"
done
convert $row +append "$tmp/launch1.png"
row=""
for n in puzzle_blocks puzzle_blocks_b puzzle_classic puzzle_classic_b cake; do
  r "$shell/launcher_$n.svg" 240 "$tmp/l_$n.png"; label "$tmp/l_$n.png" "${n}" "$tmp/ll_$n.png" 300; row="$row $tmp/ll_$n.png"
done
r "$shell/promo_tile_frame.svg" 240 "$tmp/promo.png"; label "$tmp/promo.png" "promo_tile_frame" "$tmp/lpromo.png" 300
convert $row "$tmp/lpromo.png" +append "$tmp/launch2.png"

# --- round buttons and small pieces ------------------------------------------------------------
row=""
for f in shell/button_settings shell/button_privacy shell/button_exit common/button_back common/button_close \
         common/button_sound_on common/button_sound_off common/button_music_on common/button_music_off \
         common/arrow_left common/arrow_right common/star_empty common/star_lit; do
  n=$(basename "$f"); r "$root/content/picture/$f.svg" 150 "$tmp/b_$n.png"
  label "$tmp/b_$n.png" "$n" "$tmp/lb_$n.png" 200 19; row="$row $tmp/lb_$n.png"
done
convert $row +append "$tmp/buttons.png"

# --- an assembled rate pop-up, the progress bar, title and mascot --------------------------------
r "$shell/popup_panel.svg" 1200 "$tmp/panel.png"
r "$shell/popup_header.svg" 840 "$tmp/header.png"
r "$shell/popup_text_bg.svg" 960 "$tmp/well.png"
r "$common/star_lit.svg" 160 "$tmp/star_lit.png"
r "$common/star_empty.svg" 160 "$tmp/star_empty.png"
r "$common/button_close.svg" 160 "$tmp/close.png"
r "$shell/button_pill_coral.svg" 440 "$tmp/pill.png"
convert -size 1260x960 xc:"$cream" \
  "$tmp/panel.png" -geometry +30+100 -composite \
  "$tmp/header.png" -geometry +210+30 -composite \
  "$tmp/well.png" -geometry +150+290 -composite \
  "$tmp/star_lit.png" -geometry +200+400 -composite "$tmp/star_lit.png" -geometry +380+400 -composite \
  "$tmp/star_lit.png" -geometry +560+400 -composite "$tmp/star_empty.png" -geometry +740+400 -composite \
  "$tmp/star_empty.png" -geometry +920+400 -composite \
  "$tmp/pill.png" -geometry +410+740 -composite \
  "$tmp/close.png" -geometry +1080+60 -composite \
  -font "$font" -fill white -stroke "$ink" -strokewidth 3 -pointsize 72 -gravity north -annotate +0+72 "Rate us!" \
  -stroke none -fill white -pointsize 60 -annotate +0+778 "No thanks" \
  "$tmp/popup.png"
r "$shell/progress_bar_frame.svg" 1040 "$tmp/bar_frame.png"
rsvg-convert -w 976 "$shell/progress_bar_fill.svg" | convert - -crop 620x56+0+0 +repage "$tmp/bar_fill.png"
convert "$tmp/bar_frame.png" "$tmp/bar_fill.png" -geometry +32+28 -composite "$tmp/bar.png"
r "$shell/title_wordmark.svg" 1100 "$tmp/title.png"
r "$shell/mascot.svg" 360 "$tmp/mascot.png"
r "$shell/garage_door.svg" 420 "$tmp/garage.png"

# --- screen mock-ups at full size, shown at half size ------------------------------------------
r "$shell/background_splash.svg" 1920 "$tmp/splash.png"
r "$shell/mascot.svg" 420 "$tmp/m420.png"
r "$shell/title_wordmark.svg" 1100 "$tmp/t1100.png"
convert "$tmp/splash.png" "$tmp/m420.png" -geometry +750+90 -composite "$tmp/t1100.png" -geometry +410+520 -composite \
  "$tmp/bar.png" -geometry +440+830 -composite -resize 50% "$tmp/mock_splash.png"

r "$shell/background_home.svg" 1920 "$tmp/home.png"
r "$shell/garage_door.svg" 640 "$tmp/g640.png"
set -- "$tmp/home.png" "$tmp/g640.png" -geometry +60+320 -composite
x=760
for n in car_wash kids_menu colouring cake; do
  r "$shell/launcher_$n.svg" 300 "$tmp/h_$n.png"; set -- "$@" "$tmp/h_$n.png" -geometry +$x+200 -composite; x=$((x+280))
done
x=760
for n in puzzle_blocks puzzle_classic puzzle_blocks_b puzzle_classic_b; do
  r "$shell/launcher_$n.svg" 300 "$tmp/h_$n.png"; set -- "$@" "$tmp/h_$n.png" -geometry +$x+520 -composite; x=$((x+280))
done
r "$shell/button_exit.svg" 150 "$tmp/h_exit.png"; r "$shell/button_settings.svg" 150 "$tmp/h_set.png"; r "$shell/button_privacy.svg" 150 "$tmp/h_priv.png"
convert "$@" "$tmp/h_exit.png" -geometry +30+30 -composite "$tmp/h_priv.png" -geometry +1560+30 -composite \
  "$tmp/h_set.png" -geometry +1730+30 -composite -resize 50% "$tmp/mock_home.png"

r "$shell/background_menu.svg" 1920 "$tmp/menu.png"
set -- "$tmp/menu.png"
x=130
for n in colouring drawing_pad piano drum; do
  r "$shell/launcher_$n.svg" 360 "$tmp/k_$n.png"; set -- "$@" "$tmp/k_$n.png" -geometry +$x+330 -composite; x=$((x+390))
done
r "$common/arrow_right.svg" 190 "$tmp/k_next.png"; r "$common/button_music_on.svg" 150 "$tmp/k_music.png"
r "$shell/promo_tile_frame.svg" 240 "$tmp/k_promo.png"; r "$common/dot_on.svg" 48 "$tmp/k_on.png"; r "$common/dot_off.svg" 48 "$tmp/k_off.png"
convert "$@" "$tmp/k_next.png" -geometry +1700+420 -composite "$tmp/k_music.png" -geometry +30+30 -composite \
  -size 200x200 xc:'#7BCB4E' -geometry +1676+44 -composite "$tmp/k_promo.png" -geometry +1640+10 -composite \
  "$tmp/k_on.png" -geometry +912+760 -composite "$tmp/k_off.png" -geometry +962+760 -composite \
  -resize 50% "$tmp/mock_menu.png"

r "$shell/background_intro.svg" 1920 "$tmp/intro.png"
convert "$tmp/intro.png" "$tmp/t1100.png" -geometry +410+330 -composite -resize 50% "$tmp/mock_intro.png"

r "$shell/curtain_left.svg" 1000 "$tmp/cl.png"; r "$shell/curtain_right.svg" 1000 "$tmp/cr.png"; r "$shell/curtain_top.svg" 1920 "$tmp/ct.png"
convert "$tmp/home.png" "$tmp/cl.png" -geometry +0+0 -composite "$tmp/cr.png" -geometry +920+0 -composite \
  "$tmp/ct.png" -geometry +0+0 -composite -resize 50% "$tmp/mock_curtain.png"
convert "$tmp/home.png" "$tmp/cl.png" -geometry -700+0 -composite "$tmp/cr.png" -geometry +1620+0 -composite \
  "$tmp/ct.png" -geometry +0+0 -composite -resize 50% "$tmp/mock_curtain_open.png"

for m in intro splash home menu curtain curtain_open; do
  convert "$tmp/mock_$m.png" -bordercolor "$ink" -border 4 "$tmp/mb_$m.png"
done
label "$tmp/mb_intro.png" "intro: background_intro + title_wordmark (letters drop in one by one)" "$tmp/ml_intro.png"
label "$tmp/mb_splash.png" "splash: background_splash + mascot + title + progress bar" "$tmp/ml_splash.png"
label "$tmp/mb_home.png" "home hub: background_home, garage_door, launchers, parent buttons" "$tmp/ml_home.png"
label "$tmp/mb_menu.png" "kids menu: background_menu, launchers, arrow_right, music, promo tile, dots" "$tmp/ml_menu.png"
label "$tmp/mb_curtain.png" "curtain closed: curtain_left + curtain_right + curtain_top" "$tmp/ml_curtain.png"
label "$tmp/mb_curtain_open.png" "curtain opening: the halves slide out under the valance" "$tmp/ml_curtain_open.png"

head() { # text → heading strip
  convert -size 2600x90 xc:"$cream" -font "$font" -pointsize 48 -fill "$ink" -gravity west -annotate +40+0 "$1" "$2"
}
head "Bramblet art style: palette (base, shade · light)" "$tmp/h1.png"
head "Launchers: launcher_<name>.svg, 360 × 360 (shown at 240)" "$tmp/h2.png"
head "Round buttons (160 × 160, shown at 150) and stars" "$tmp/h3.png"
head "Pop-up, progress bar, title, mascot, garage" "$tmp/h4.png"
head "Screens (1920 × 1080, shown at half size)" "$tmp/h5.png"

convert "$tmp/title.png" "$tmp/mascot.png" -background "$cream" -gravity center +append "$tmp/tm.png"
convert "$tmp/tm.png" "$tmp/bar.png" "$tmp/garage.png" -background "$cream" -gravity center -append "$tmp/right.png"
convert "$tmp/popup.png" "$tmp/right.png" -background "$cream" -gravity center +append "$tmp/row4.png"
convert "$tmp/ml_intro.png" "$tmp/ml_splash.png" -background "$cream" +append "$tmp/s1.png"
convert "$tmp/ml_home.png" "$tmp/ml_menu.png" -background "$cream" +append "$tmp/s2.png"
convert "$tmp/ml_curtain.png" "$tmp/ml_curtain_open.png" -background "$cream" +append "$tmp/s3.png"

convert -background "$cream" -gravity center \
  "$tmp/h1.png" "$tmp/palette.png" "$tmp/h2.png" "$tmp/launch1.png" "$tmp/launch2.png" \
  "$tmp/h3.png" "$tmp/buttons.png" "$tmp/h4.png" "$tmp/row4.png" \
  "$tmp/h5.png" "$tmp/s1.png" "$tmp/s2.png" "$tmp/s3.png" -append \
  -bordercolor "$cream" -border 30 "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
