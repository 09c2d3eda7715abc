#!/usr/bin/env bash
# The layout test against copies of src/ that each break one rule: it must fail on every one,
# naming the rule, and pass on the copy left alone.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# breaks NAME FILE LINE EXPECTED: a fresh copy with LINE put at the top of FILE must fail with
# EXPECTED in the report.
breaks() {
  rm -rf "$work/src"
  cp -r "$root/src" "$work/src"
  printf '%s\n' "$3" | cat - "$work/src/$2" > "$work/edited" && mv "$work/edited" "$work/src/$2"
  local output
  output=$(bash "$here/layout_test.sh" "$work")
  local status=$?
  if [ "$status" = 0 ] || ! grep -qF "$4" <<<"$output"; then
    echo "not caught: $1 (status $status)"
    echo "$output"
    failed=1
  fi
}

rm -rf "$work/src"; cp -r "$root/src" "$work/src"
if ! bash "$here/layout_test.sh" "$work" >/dev/null; then echo "the untouched copy fails"; failed=1; fi

breaks "a cycle inside the files floor" files/dos_files.h '#include "files/text_file.h"' \
  "a cycle of includes"
breaks "a cycle inside the printer emulation" printer/emulation/paper.h \
  '#include "printer/emulation/page_transfer.h"' "a cycle of includes"
breaks "the platform using the files" platform/console.cpp '#include "files/dos_files.h"' \
  "platform includes a floor above it"
breaks "the files using the printer" files/text_file.cpp '#include "printer/printer.h"' \
  "files includes a floor above it"
breaks "the screen using the editor" screen/pick_list.cpp '#include "editor/editor_state.h"' \
  "screen includes a floor above it"
breaks "a command folder using the top floor" sorting/line_sort.cpp '#include "app/main_loop.h"' \
  "sorting includes a floor above it"
breaks "curses outside the terminal" screen/pick_list.cpp '#include <ncurses.h>' \
  "only src/platform/terminal may include curses or termios"
breaks "termios outside the terminal" platform/machine.cpp '#include <termios.h>' \
  "only src/platform/terminal may include curses or termios"
breaks "the machine knowing its terminal" platform/machine.cpp \
  '#include "platform/terminal/terminal_machine.h"' "the platform includes one of its machines"
breaks "the headless machine using the terminal" platform/headless/headless_machine.cpp \
  '#include "platform/terminal/pc_keys.h"' "the headless machine includes the terminal"
breaks "the printer device drawing with cairo" printer/printer.cpp \
  '#include "printer/cairo/pdf_renderer.h"' "only src/printer/cairo may include cairo"
breaks "the emulation using the device" printer/emulation/paper.cpp '#include "printer/printer.h"' \
  "the printer emulation includes the printer around it"

[ "$failed" = 0 ] && echo "every broken rule is caught"
exit "$failed"
