#!/usr/bin/env bash
# Benchmarks Scrivo against nano on an 80x25 pseudo-terminal and prints a table.
# Figures only: nothing here passes or fails on speed.
#
# Settings (environment): BUILD_DIR (build), SCRIVO (BUILD_DIR/scrivo), RUNS (7),
# SCENARIOS (all, or a comma-separated choice of startup,typing,ins,down,reformat,files),
# KEYS (200 typed characters and Ins keys), DOWN_KEYS (500), DOC_LINES (497), PARAGRAPH_LINES (40).
# Extra arguments go to bench/pty_driver.py (see its --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scrivo=${SCRIVO:-${BUILD_DIR:-build}/scrivo}
if [[ ! -x $scrivo ]]; then
  echo "no scrivo binary at $scrivo: build it first (make build)" >&2
  exit 1
fi
command -v python3 >/dev/null || { echo "the benchmark needs python3" >&2; exit 1; }

if ! command -v nano >/dev/null; then
  if [[ $(id -u) == 0 ]]; then
    echo "Installing nano, the reference editor" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq nano >/dev/null 2>&1 ||
      { apt-get update -qq && apt-get install -y -qq nano >/dev/null; } ||
      echo "nano could not be installed: measuring scrivo alone" >&2
  else
    echo "nano is not installed (sudo apt-get install -y nano): measuring scrivo alone" >&2
  fi
fi

echo "scrivo: $(timeout 5 "$scrivo" --version 2>/dev/null || echo "$scrivo")"
command -v nano >/dev/null && echo "nano:   $(nano --version | head -n 1 | sed 's/^ *//')"
echo "host:   $(uname -srm), $(nproc) CPUs"

exec python3 -B bench/pty_driver.py --scrivo "$scrivo" --runs "${RUNS:-7}" \
  --scenarios "${SCENARIOS:-all}" --keys "${KEYS:-200}" --down-keys "${DOWN_KEYS:-500}" \
  --document-lines "${DOC_LINES:-497}" --paragraph-lines "${PARAGRAPH_LINES:-40}" "$@"
