#!/bin/sh
# Review sheet of the generated pictures (needs ImageMagick): every icon at 4x on the board's
# wood and on black, beside them the side panel, below them the narrator strip, all at 4x; then
# the screens' pictures at 2x.
#   contact_sheet.sh ASSET_DIR OUT.png
set -eu
dir=$1
out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

icons="z2 x x2 y y2 y3 z z-2 2z 3z 4z 5z xx xx2 xx3 xx4 xx5 xx6
       side_gallery side_minigame side_help side_special side_end wait1 wait2
       title_icon by bx intro_sani intro_bimg intro_ani intro_jani intro_mani jap1 jap2
       mani0 mani1 mani2 mani3 mani4
       w help_x help_y help_z help_xx"
files=""
for name in $icons; do files="$files $dir/$name.ico"; done

# ImageMagick's default font may be missing; take whatever sans font fontconfig knows.
font=$(fc-match -f '%{file}' sans 2>/dev/null || true)

for bg in "rgb(222,184,120)" black; do
  # shellcheck disable=SC2086  # the file list is meant to split
  montage -label '%t' $files -filter point -resize 400% -background "$bg" -fill gray50 -pointsize 14 \
    ${font:+-font "$font"} \
    -tile 9x -geometry +6+6 "$tmp/icons-$(echo "$bg" | tr -cd 'a-z0-9').png"
done
convert "$dir/narrator.bmp" -filter point -resize 400% "$tmp/narrator.png"
convert "$dir/side_panel.bmp" -filter point -resize 400% "$tmp/panel.png"
convert -background black "$dir/help_board.bmp" "$dir/gallery_room.bmp" "$dir/gallery_sky.bmp" \
  -splice 8x0 +append -filter point -resize 200% "$tmp/screens1.png"
convert -background black "$dir/minigame_back.bmp" "$dir/gallery_lair.bmp" -splice 8x0 +append \
  -filter point -resize 200% "$tmp/screens2.png"
convert -background black \( \( "$tmp/icons-rgb222184120.png" "$tmp/icons-black.png" -append \) "$tmp/panel.png" +append \) \
  "$tmp/narrator.png" "$tmp/screens1.png" "$tmp/screens2.png" -background black -gravity northwest -append +repage \
  -depth 8 "$out"
echo "$out"
