#!/usr/bin/env bash
# An install into a DESTDIR holds every file a desktop expects, and the pictures and music of
# the build's asset folder without the play counter.
#   install_tree.sh BUILD PREFIX BINDIR DATADIR ASSETS APP_ID SIZE...
set -euo pipefail
build=$1 prefix=$2 bindir=$3 datadir=$4 assets=$5 id=$6
shift 6
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" >/dev/null
root=$dest$prefix
failed=0
need() {
  if [ ! -s "$1" ]; then echo "missing or empty: ${1#"$dest"}"; failed=1; fi
}

need "$root/$bindir/omok"
[ -x "$root/$bindir/omok" ] || { echo "not executable: $bindir/omok"; failed=1; }
need "$root/$datadir/applications/$id.desktop"
need "$root/$datadir/metainfo/$id.metainfo.xml"
for size in "$@"; do
  png=$root/$datadir/icons/hicolor/${size}x${size}/apps/$id.png
  need "$png"
  # The PNG's own header must give the size of its folder.
  if [ -s "$png" ]; then
    got=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$got" = "${size}x${size}" ] || { echo "$png is $got"; failed=1; }
  fi
done

# Every picture and piece of music the build made, byte for byte, and nothing else.
count=0
for f in "$assets"/*.ico "$assets"/*.bmp "$assets"/*.mid; do
  [ -e "$f" ] || continue
  count=$((count + 1))
  cmp -s "$f" "$root/$datadir/omok/$(basename "$f")" || { echo "not installed as built: $(basename "$f")"; failed=1; }
done
[ "$count" -gt 0 ] || { echo "the build's asset folder $assets holds no pictures"; failed=1; }
installed=$(find "$root/$datadir/omok" -type f | wc -l)
[ "$installed" -eq "$count" ] || { echo "share/omok holds $installed files, the build made $count:"; ls "$root/$datadir/omok"; failed=1; }

[ $failed -eq 0 ] && echo "install tree complete: $count assets, $# icon sizes"
exit $failed
