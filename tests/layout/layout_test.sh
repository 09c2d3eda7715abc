#!/usr/bin/env bash
# The folders of src/ are layers: each may include only the folders below it, and only
# src/platform/terminal may speak to the terminal.
set -u
src="$1/src"
failed=0

# forbid FOLDER PATTERN WHY: no source under FOLDER includes a header matching PATTERN.
forbid() {
  local hits
  hits=$(grep -rnE "^\s*#\s*include\s*[<\"]($2)" "$src/$1" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$3:"
    echo "$hits"
    failed=1
  fi
}

commands='documents|printing|help|speller|sorting|directories|app'
forbid system "(screen|editor|$commands)/" "system includes a layer above it"
forbid screen "(editor|$commands)/" "screen includes a layer above it"
forbid editor "($commands)/" "the editing core includes a command folder or the top floor"
for folder in documents printing help speller sorting directories; do
  forbid "$folder" "app/" "$folder includes the top floor"
done

terminal_hits=$(grep -rnE '^\s*#\s*include\s*[<"](n?curses|ncursesw/|term\.h|termios\.h|sys/ioctl\.h)' \
  "$src" | grep -v "^$src/platform/terminal/")
if [ -n "$terminal_hits" ]; then
  echo "only src/platform/terminal may include curses or termios:"
  echo "$terminal_hits"
  failed=1
fi

[ "$failed" = 0 ] && echo "the layers hold"
exit "$failed"
