#!/usr/bin/env bash
# The Debian package as a user gets it: installed with apt-get, then the installed scrivo run
# from a folder of its own with nothing of the build on PATH, in an 80x25 tmux pane. It must
# find what the package put in place: the word list in /usr/share/scrivo (a spell check), the
# line sorter in /usr/libexec/scrivo through its link in the same folder (a sort) and the
# drawing helper in /usr/libexec/scrivo (a print to PDF). Then the package is removed again and
# leaves nothing behind.
#
# usage: installed_package.sh PATH/TO/scrivo_VERSION_ARCH.deb VERSION
# Exit 0 on success, 77 when it cannot install packages here (not root), 1 on failure.

deb=${1:?usage: installed_package.sh PATH/TO/scrivo_VERSION_ARCH.deb VERSION}
version=${2:?usage: installed_package.sh PATH/TO/scrivo_VERSION_ARCH.deb VERSION}
binary=/usr/bin/scrivo
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

[[ $(id -u) == 0 ]] || { echo "SKIP: installing a package needs root"; exit 77; }
[[ -f $deb ]] || { echo "FAIL: no package at $deb"; exit 1; }
if dpkg-query -W -f '${Status}' scrivo 2>/dev/null | grep -q "ok installed"; then
  echo "FAIL: a scrivo package is installed already; this test would replace and remove it"
  exit 1
fi
apt_get() {
  DEBIAN_FRONTEND=noninteractive timeout 300 apt-get -o DPkg::Lock::Timeout=120 -y -qq "$@"
}
apt_get install "$deb" >/dev/null || { echo "FAIL: apt-get could not install $deb"; exit 1; }
installed=1
remove_package() {
  ((installed)) && apt_get purge scrivo >/dev/null 2>&1
  installed=0
}
trap remove_package EXIT

# --- what the package put where --------------------------------------------------------------

[[ $(command -v scrivo) == "$binary" ]] || { echo "FAIL: scrivo is not /usr/bin/scrivo on PATH"; exit 1; }
[[ $(scrivo --version) == "scrivo $version" ]] ||
  { echo "FAIL: scrivo --version says '$(scrivo --version)', not 'scrivo $version'"; exit 1; }
for file in /usr/share/scrivo/scspell.DIC /usr/libexec/scrivo/scvsort.com \
  /usr/libexec/scrivo/scrivo-pdf /usr/bin/scvprint /usr/share/man/man1/scrivo.1.gz \
  /usr/share/man/man1/scvprint.1.gz \
  /usr/share/doc/scrivo/copyright; do
  [[ -e $file ]] || { echo "FAIL: the package did not install $file"; exit 1; }
done
depends=$(dpkg-query -W -f '${Depends}' scrivo)
for dependency in libc6 libcairo2 libfontconfig1 fonts-dejavu-core; do
  [[ $depends == *"$dependency"* ]] || { echo "FAIL: Depends lacks $dependency: $depends"; exit 1; }
done
[[ $(readlink /usr/share/scrivo/scvsort.com) == ../../libexec/scrivo/scvsort.com ]] ||
  { echo "FAIL: /usr/share/scrivo/scvsort.com is not a relative link to the installed sorter"; exit 1; }
[[ ! -e /usr/bin/scvsort.com ]] || { echo "FAIL: the sorter is installed as a command"; exit 1; }
# The editor as the distribution builds programs: a position-independent executable on the
# shared libraries, its relocations read-only after start (hardening=+all: relro, bindnow).
headers=$(readelf --file-header --program-headers --dynamic "$binary")
for property in "Type: *DYN" "INTERP" "GNU_RELRO" "FLAGS_1.*NOW.*PIE"; do
  [[ $headers =~ $property ]] || { echo "FAIL: the editor's ELF headers lack $property"; exit 1; }
done
[[ $(ldd "$binary") == *libc.so.6* ]] ||
  { echo "FAIL: the editor is not linked to the shared C library: $(ldd "$binary")"; exit 1; }
copyright=$(cat /usr/share/doc/scrivo/copyright)
for notice in "License: Expat" "Files: usr/share/scrivo/scspell.DIC" \
  "Copyright 2000-2011 by Kevin Atkinson" "Copyright 1993, Geoff Kuenning"; do
  [[ $copyright == *"$notice"* ]] || { echo "FAIL: the copyright file lacks '$notice'"; exit 1; }
done

# --- the installed program at work, from a folder of its own -----------------------------------

e2e_setup
trap 'remove_package; e2e_cleanup' EXIT
E2E_ENV="SCRIVO_LPT1='$work/letter.pdf' PAPERSIZE=a4"
e2e_start 80 25
type_text "zulu"
keys Enter
type_text "alpha teh"
keys Enter
type_text "mike"

keys_until "Check printer for proper alignment" F5
keys_until_gone "Check printer for proper alignment" Space
wait_until 10 test -s "$work/letter.pdf" || fail "no PDF: the drawing helper was not found"
[[ $(pdfinfo "$work/letter.pdf" 2>/dev/null | sed -n 's/^Pages: *//p') == 1 ]] ||
  fail "the printed PDF is not one page"
[[ $(pdftotext "$work/letter.pdf" - 2>/dev/null) == *"alpha teh"* ]] || fail "the PDF lacks the text"

keys_until "POSSIBLE ERRORS:   1" M-q
expect_text 8 14 "teh" "the one word the installed word list lacks"
keys_until_gone "POSSIBLE ERRORS" Escape

keys C-t
keys Home
keys M-a
pane_lacks "SORT PROCESS ABORTED" || fail "the sort was aborted: the sorter was not found"
expect_text 7 9 "alpha teh" "the lines sorted by the installed sorter"
expect_text 8 9 "mike" "the lines sorted by the installed sorter"
expect_text 9 9 "zulu" "the lines sorted by the installed sorter"
quit_program
for leftover in scvtemp.spl scvtemp.mis scvtemp.srt scvsort.srt; do
  [[ ! -e $work/$leftover ]] || fail "$leftover was left behind"
done

# --- removed again ------------------------------------------------------------------------------

remove_package
for file in "$binary" /usr/share/scrivo /usr/libexec/scrivo /usr/share/doc/scrivo; do
  [[ ! -e $file ]] || fail "$file is left after the package was removed"
done
echo "PASS: scrivo $version installed from $(basename "$deb"), printed, spell-checked and sorted with its own files, and removed"
