#!/usr/bin/env bash
# The layout test on one small tree of its own, in one run: beside lawful files (each floor
# using floors it may use, the terminal using curses, the cairo drawer cairo) each rule has a
# file that breaks it. The run must fail and report every broken file under its rule, and
# nothing else.
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src="$work/src"

# plant FILE LINE...: the file under src/, holding these lines.
plant() {
  local file="$src/$1"
  shift
  mkdir -p "${file%/*}"
  printf '%s\n' "$@" >"$file"
}

floors='platform files printer screen editor documents printing help sorting directories speller app'
for floor in $floors; do
  plant "$floor/$floor.h" '#pragma once'
  plant "$floor/uses.cpp" "#include \"$floor/$floor.h\"" '#include "platform/platform.h"'
done
app_uses=()
for floor in $floors; do app_uses+=("#include \"$floor/$floor.h\""); done
plant app/uses.cpp "${app_uses[@]}"
plant speller/uses_help.cpp '#include "help/help.h"'
plant printer/uses_files.cpp '#include "files/files.h"'
plant files/relative.cpp '#include "files.h"'
plant platform/terminal/terminal.h '#include <termios.h>' '#include <ncursesw/curses.h>' \
  '#include <sys/ioctl.h>' '#include "platform/platform.h"'
plant platform/headless/headless.h '#include "platform/platform.h"'
plant printer/cairo/drawer.h '#include <cairo.h>' '#include "printer/emulation/page.h"'
plant printer/emulation/page.h '#pragma once'
plant main.cpp '#include "app/app.h"'

# What breaks each rule: the file, and the rule's words in the report. A cycle names each of
# its units (a header and its source, the path without its extension); a folder that is no
# floor is named itself.
declare -A rule_of
cycle="a cycle of includes"
breaks() {  # breaks FILE RULE LINE...
  local file="$1" rule="$2"
  shift 2
  plant "$file" "$@"
  [ "$rule" = "$cycle" ] && file=${file%.*}
  rule_of[$file]=$rule
}
breaks files/loop_a.h "$cycle" '#include "files/loop_b.h"'
breaks files/loop_b.h "$cycle" '#include "files/loop_a.h"'
breaks printer/emulation/paper.h "$cycle" '#include "printer/emulation/feed.h"'
breaks printer/emulation/feed.h "$cycle" '#include "paper.h"'  # beside it, by its own name
# A header and its source are one unit: the header uses the other unit, the source comes back.
breaks editor/unit_a.h "$cycle" '#include "editor/unit_b.h"'
plant editor/unit_b.h '#pragma once'
breaks editor/unit_b.cpp "$cycle" '#include "editor/unit_b.h"' '#include "editor/unit_a.h"'
breaks platform/uses_files.cpp "platform includes a floor it does not stand on" '#include "files/files.h"'
breaks files/uses_printer.cpp "files includes a floor it does not stand on" '#include "printer/printer.h"'
breaks screen/uses_editor.cpp "screen includes a floor it does not stand on" '#include "editor/editor.h"'
breaks editor/uses_printer.cpp "editor includes a floor it does not stand on" '#include "printer/printer.h"'
breaks printing/uses_documents.cpp "printing includes a floor it does not stand on" \
  '#include "documents/documents.h"'
breaks sorting/uses_app.cpp "sorting includes a floor it does not stand on" '#include "app/app.h"'
breaks help/uses_speller.cpp "help includes a floor it does not stand on" '#include "speller/speller.h"'
curses="only src/platform/terminal may include curses or termios"
breaks screen/curses.cpp "$curses" '#include <ncurses.h>'
breaks platform/termios.cpp "$curses" '#include <termios.h>'
breaks editor/size.cpp "$curses" '#  include <sys/ioctl.h>'
breaks platform/knows_terminal.cpp "the platform includes one of its machines" \
  '#include "platform/terminal/terminal.h"'
breaks platform/headless/uses_terminal.cpp "the headless machine includes the terminal" \
  '#include "platform/terminal/terminal.h"'
breaks platform/terminal/uses_headless.cpp "the terminal includes the headless machine" \
  '#include "platform/headless/headless.h"'
cairo="only src/printer/cairo may include cairo or the cairo drawer"
breaks printer/draws.cpp "$cairo" '#include "printer/cairo/drawer.h"'
breaks editor/draws.cpp "$cairo" '#include <cairo.h>'
breaks printer/emulation/uses_printer.cpp "the printer emulation includes the printer around it" \
  '#include "printer/printer.h"'
plant extras/extras.h '#pragma once'
rule_of[extras]="a folder of src/ that has no place among the floors"

output=$(bash "$here/layout_test.sh" "$work")
status=$?

# The report as "rule|file" lines: a rule's heading, then its hits (grep's "path:line:text",
# a folder's path, or tsort's "tsort: file").
reported=$(rule=""
while IFS= read -r line; do
  case $line in
    "tsort: -: input contains a loop:") ;;
    "tsort: "*) echo "$rule|${line#tsort: }" ;;
    "$src/"*)
      hit=${line#"$src/"}
      echo "$rule|${hit%%:*}"
      ;;
    *:) rule=${line%:} ;;
  esac
done <<<"$output" | sort -u)
expected=$(for file in "${!rule_of[@]}"; do echo "${rule_of[$file]}|$file"; done | sort -u)

failed=0
if [ "$status" = 0 ]; then
  echo "the layout test passed a tree that breaks every rule"
  failed=1
fi
if [ "$reported" != "$expected" ]; then
  echo "the report differs from the broken files (< not caught, > caught but lawful):"
  diff <(echo "$expected") <(echo "$reported")
  echo "the report:"
  echo "$output"
  failed=1
fi
[ "$failed" = 0 ] && echo "every broken rule is caught, and nothing else"
exit "$failed"
