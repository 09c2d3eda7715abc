#!/usr/bin/env bash
# Benchmarks Scrivo against nano, vim.tiny, joe, aspell and hunspell on an 80x25
# pseudo-terminal, prints the tables and writes the summary as the terminal report of
# bench/RESULTS.md, then the spelling suggestions as theirs; the other reports stay as they are.
# Figures only: nothing here passes or fails on speed. `make bench` installs the programs.
#
# Settings (environment): BUILD_DIR (build), SCRIVO (BUILD_DIR/scrivo), RUNS (7),
# SCENARIOS (all, or a comma-separated choice of startup,typing,down,popup,reformat,files,changes,
# undo,spell,suggestions), SUGGESTION_PAIRS (2000: codespell pairs of the report half; 0 for all of it),
# KEYS (200 typed characters), DOWN_LINES (480), DOC_LINES (497), PARAGRAPH_LINES (40),
# RESULTS (bench/RESULTS.md; empty: write nothing).
# Extra arguments go to bench/pty_driver.py (see its --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scrivo=${SCRIVO:-${BUILD_DIR:-build}/scrivo}
if [[ ! -x $scrivo ]]; then
  echo "no scrivo binary at $scrivo: build it first (make build)" >&2
  exit 1
fi
command -v python3 >/dev/null || { echo "the benchmark needs python3" >&2; exit 1; }

echo "scrivo:   $(timeout 5 "$scrivo" --version 2>/dev/null || echo "$scrivo")"
command -v nano >/dev/null && echo "nano:     $(nano --version | head -n 1 | sed 's/^ *//')"
command -v vim.tiny >/dev/null && echo "vim.tiny: $(vim.tiny --version | head -n 1)"
command -v joe >/dev/null && echo "joe:      $(joe --help 2>&1 | head -n 1)"
command -v aspell >/dev/null && echo "aspell:   $(aspell --version)"
command -v hunspell >/dev/null && echo "hunspell: $(hunspell --version 2>/dev/null | head -n 1)"
echo "host:     $(uname -srm), $(nproc) CPUs"

results=${RESULTS-bench/RESULTS.md}
# "suggestions" is not a pseudo-terminal scenario: it runs on its own below.
terminal_scenarios=$(printf ',%s,' "${SCENARIOS:-all}" | sed 's/,suggestions,/,/g; s/^,//; s/,$//')
if [[ -n $terminal_scenarios ]]; then
  python3 -B bench/pty_driver.py --scrivo "$scrivo" --runs "${RUNS:-7}" \
    --scenarios "$terminal_scenarios" --keys "${KEYS:-200}" --down-lines "${DOWN_LINES:-480}" \
    --document-lines "${DOC_LINES:-497}" --paragraph-lines "${PARAGRAPH_LINES:-40}" \
    ${results:+--results "$results"} "$@"
fi

# The spelling suggestions on codespell's real misspellings, beside aspell and hunspell.
if [[ ${SCENARIOS:-all} == all || ,${SCENARIOS}, == *,suggestions,* ]]; then
  echo
  echo "== suggestions"
  python3 -B bench/suggestions.py --build "${BUILD_DIR:-build}" --pairs "${SUGGESTION_PAIRS:-2000}" \
    --results "$results"
fi
