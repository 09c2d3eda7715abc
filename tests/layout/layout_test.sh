#!/usr/bin/env bash
# The folders of src/ are floors: each may include only the floors below it, only
# src/platform/terminal may speak to the terminal, only src/printer/cairo may draw with cairo,
# and no unit (a header with its source) comes back round to itself through its includes.
set -u
src="$1/src"
failed=0

report() {  # report WHY HITS
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2"
    failed=1
  fi
}

# The quoted includes under a folder, as "file:line:#include ...".
includes() { grep -rnE '^\s*#\s*include\s*"' "$src/$1" 2>/dev/null; }

# Each floor and the floors it may use, from the ground up: what its library links, so that
# an include the link line does not hold is caught here and not by chance at the final link.
editing='platform files screen editor'
commands_base="$editing documents"
declare -A may_use=(
  [platform]='platform'
  [files]='platform files'
  [printer]='platform files printer'
  [screen]='platform screen'
  [editor]="$editing"
  [documents]="$commands_base"
  [printing]="$editing printer printing"
  [help]="$editing printer help"
  [sorting]="$commands_base sorting"
  [directories]="$commands_base directories"
  [speller]="$commands_base printer help speller"
  [clipboard]="$editing clipboard"
  [app]="$commands_base printer printing help sorting directories speller clipboard app"
)

for folder in "${!may_use[@]}"; do
  allowed=$(echo "${may_use[$folder]}" | tr ' ' '|')
  hits=$(includes "$folder" | grep -E '#\s*include\s*"[a-z_]+/' |
         grep -vE "#\s*include\s*\"($allowed)/")
  report "$folder includes a floor it does not stand on" "$hits"
done

unknown=$(find "$src" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | while read -r folder; do
  [ -n "${may_use[$folder]+known}" ] || echo "$src/$folder"
done)
report "a folder of src/ that has no place among the floors" "$unknown"

# Inside the platform the machine does not know the two machines, nor they each other.
hits=$(includes platform | grep -vE "^$src/platform/(terminal|headless)/" |
       grep -E '"platform/(terminal|headless)/')
report "the platform includes one of its machines" "$hits"
report "the headless machine includes the terminal" "$(includes platform/headless | grep '"platform/terminal/')"
report "the terminal includes the headless machine" "$(includes platform/terminal | grep '"platform/headless/')"

# The emulation turns bytes into pages and needs nothing of the printer around it; the
# editor never carries cairo, so only the cairo drawer (and main, which does not) names it.
hits=$(includes printer/emulation | grep -E '"printer/' | grep -v '"printer/emulation/')
report "the printer emulation includes the printer around it" "$hits"
hits=$(grep -rnE '^\s*#\s*include\s*[<"](cairo|fontconfig|ft2build|printer/cairo/)' "$src" |
       grep -v "^$src/printer/cairo/")
report "only src/printer/cairo may include cairo or the cairo drawer" "$hits"

hits=$(grep -rnE '^\s*#\s*include\s*[<"](n?curses|ncursesw/|term\.h|termios\.h|sys/ioctl\.h)' \
  "$src" | grep -v "^$src/platform/terminal/")
report "only src/platform/terminal may include curses or termios" "$hits"

# A cycle of includes between units: a header and its source are one unit (the path without
# its extension), so a.h using b.h while b.cpp uses a.h is a cycle too. Every quoted include of
# a file under src/ is an edge from unit to unit, for tsort; a unit using its own header is none.
edges=$(grep -rnoE '^\s*#\s*include\s*"[^"]+"' "$src" --include='*.h' --include='*.cpp' |
  sed -E "s#^$src/([^:]+):[0-9]+:.*\"([^\"]+)\"#\1 \2#" |
  while read -r from to; do
    folder=${from%/*}
    [ "$folder" = "$from" ] && folder=.
    if [ -f "$src/$to" ]; then
      to_unit=${to%.*}
    elif [ -f "$src/$folder/$to" ]; then
      to_unit=$folder/${to%.*}
    else
      continue
    fi
    from_unit=${from%.*}
    [ "$from_unit" != "$to_unit" ] && echo "$from_unit $to_unit"
  done)
loop=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null)
report "a cycle of includes" "$loop"

[ "$failed" = 0 ] && echo "the floors hold"
exit "$failed"
