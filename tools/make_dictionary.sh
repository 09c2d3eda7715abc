#!/bin/sh
# Turns a word list (one word a line, any case, LF or CR LF line ends) into a Scrivo
# dictionary: lower case, only the words made of the letters a-z and the apostrophe, in
# ascending byte order, each word once, every line ended by CR LF.
#
#   tools/make_dictionary.sh /usr/share/dict/american-english scspell.DIC
set -eu

if [ "$#" -ne 2 ]; then
  echo "usage: $0 WORD-LIST DICTIONARY" >&2
  exit 2
fi
input=$1
output=$2
temporary="$output.part"

# Byte order and byte-wise letters, whatever the user's locale says.
LC_ALL=C
export LC_ALL

tr -d '\r' <"$input" |
  tr 'A-Z' 'a-z' |
  grep -x "[a-z']*[a-z][a-z']*" |
  sort -u |
  awk '{ printf "%s\r\n", $0 }' >"$temporary"
mv "$temporary" "$output"
