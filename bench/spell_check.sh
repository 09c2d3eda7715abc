#!/usr/bin/env bash
# Times Alt/Q against aspell and hunspell on the same text (bench/spell_check.py); installs
# the two checkers and their English dictionaries first when run as root.
# Settings (environment): BUILD_DIR (build), SCRIVO (BUILD_DIR/scrivo), RUNS (11).
set -euo pipefail
cd "$(dirname "$0")/.."

scrivo=${SCRIVO:-${BUILD_DIR:-build}/scrivo}
[[ -x $scrivo ]] || { echo "no scrivo binary at $scrivo: build it first (make build)" >&2; exit 1; }
packages=(aspell aspell-en hunspell hunspell-en-us)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if ((${#missing[@]})); then
  if [[ $(id -u) == 0 ]]; then
    echo "Installing ${missing[*]}, the reference checkers" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 ||
      { apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null; } ||
      echo "they could not be installed: measuring scrivo alone" >&2
  else
    echo "not installed: ${missing[*]} (sudo apt-get install -y ${missing[*]})" >&2
  fi
fi
command -v aspell >/dev/null && echo "aspell:   $(aspell --version)"
command -v hunspell >/dev/null && echo "hunspell: $(hunspell --version 2>/dev/null | head -n 1)"
echo "host:     $(uname -srm), $(nproc) CPUs"
exec python3 -B bench/spell_check.py --scrivo "$scrivo" --runs "${RUNS:-11}" "$@"
