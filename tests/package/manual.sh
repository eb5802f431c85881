#!/usr/bin/env bash
# The manual page reads whole in any locale: shown by man in the POSIX locale and in a UTF-8
# one, with every warning on, it draws no warning and keeps the game's name.
#   manual.sh PAGE
set -uo pipefail
page=$1
command -v man >/dev/null || { echo "skipped: man is not installed (scripts/setup.sh installs man-db)"; exit 77; }
failed=0
# LOCALE NAME: what the page must show there.
for row in "C Torong Omok" "C.UTF-8 토롱오목"; do
  read -r locale name <<<"$row"
  text=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>"${TMPDIR:-/tmp}/manual-$$.err")
  status=$?
  err=$(cat "${TMPDIR:-/tmp}/manual-$$.err")
  rm -f "${TMPDIR:-/tmp}/manual-$$.err"
  [ $status -eq 0 ] || { echo "$locale: man ended with $status"; failed=1; }
  [ -z "$err" ] || { echo "$locale: warnings: $err"; failed=1; }
  for want in "$name" "a comic villain (Torong Omok)"; do
    grep -qF -- "$want" <<<"$text" || { echo "$locale: no \"$want\" in the page"; failed=1; }
  done
  # A name the device cannot show leaves an empty pair of brackets or a comma alone.
  grep -nE '\( *[,)]|named +,' <<<"$text" && { echo "$locale: a word is missing"; failed=1; }
  echo "$locale: $(grep -c . <<<"$text") lines"
done
exit $failed
