#!/usr/bin/env bash
# tools/make_dictionary.sh on a small word list with every kind of line it must handle: the
# dictionary comes out lower case, letters and apostrophes only, in byte order, each word
# once, with CR LF line ends.
#
# usage: make_dictionary_test.sh PATH/TO/make_dictionary.sh
set -euo pipefail

script=${1:?usage: make_dictionary_test.sh PATH/TO/make_dictionary.sh}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/scrivo-dict.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

printf '%s\n' "Zebra" "apple" "Apple" "don't" "done" "don" $'caf\xc3\xa9' "x-ray" \
  "abc123" "" "O'Neil" "zebra" "Aaron's" >"$tmp/words"
printf 'dog\r\nCat\r\n' >>"$tmp/words"

LC_ALL=en_US.UTF-8 sh "$script" "$tmp/words" "$tmp/scspell.DIC" 2>/dev/null ||
  sh "$script" "$tmp/words" "$tmp/scspell.DIC"

expected=$(printf '%s\r\n' "aaron's" "apple" "cat" "dog" "don" "don't" "done" "o'neil" "zebra")
actual=$(cat "$tmp/scspell.DIC")
if [[ $actual != "$expected" ]]; then
  echo "FAIL: the dictionary is"
  od -c "$tmp/scspell.DIC"
  exit 1
fi
[[ ! -e $tmp/scspell.DIC.part ]] || { echo "FAIL: the work file was left"; exit 1; }
echo "PASS"
