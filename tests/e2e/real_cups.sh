#!/usr/bin/env bash
# F5 through a real CUPS, as users have it: a private cupsd (its own socket, spool, logs and
# configuration folder, reached by lp through CUPS_SERVER) with a cups-pdf queue as its default
# destination. The real binary in an 80x25 tmux pane, SCRIVO_LPT1 unset, prints a document of
# two pages; the PDF that cups-pdf writes has both pages and the document's text, and the job
# carries the document's name as its title. Then the queue rejects jobs, and the not-ready
# message shows lp's own reason. The cupsd is ended by its PID; every wait has a time limit.
#
# usage: real_cups.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing or cupsd cannot start here, 1 on failure.

binary=${1:?usage: real_cups.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
E2E_WATCHDOG=100
e2e_setup

skip() {
  echo "SKIP: $*"
  exit 77
}

# The cups-pdf backend runs only as root (its mode is 0700), so only a root cupsd can use it.
[[ $(id -u) == 0 ]] || skip "a cups-pdf queue needs cupsd running as root"
for tool in /usr/sbin/cupsd lpadmin cupsreject lp lpstat pdfinfo pdftotext; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing: make test installs cups, cups-client and printer-driver-cups-pdf"
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[[ -x /usr/lib/cups/backend/cups-pdf && -f $ppd ]] ||
  fail "the cups-pdf backend is missing: make test installs printer-driver-cups-pdf"

cups=$tmp/cups
sock=$cups/cups.sock
queue=scrivo-e2e-$$
document=scrivo-cups-$$.scv
mkdir -p "$cups/conf" "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log"
chmod 755 "$tmp" "$cups"  # cupsd's filters run as the lp user
cat >"$cups/conf/cupsd.conf" <<CONF
Listen $sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$cups/conf/cups-files.conf" <<CONF
ServerRoot $cups/conf
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice No
CONF

# cups-pdf writes into the PDF folder of the job's user; only what this script made goes again.
pdf_folder=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
[[ -d $pdf_folder ]] && made_pdf_folder=0 || made_pdf_folder=1
cupsd_pid=""
cups_cleanup() {
  if [[ -n $cupsd_pid ]]; then
    kill "$cupsd_pid" 2>/dev/null
    local tries=100
    while kill -0 "$cupsd_pid" 2>/dev/null && ((tries-- > 0)); do sleep 0.05; done
    kill -KILL "$cupsd_pid" 2>/dev/null
  fi
  # Whatever the queue wrote, under any name: cups-pdf's log of this queue names each file.
  local log=/var/log/cups/cups-pdf-${queue}_log written
  if [[ -f $log ]]; then
    while IFS= read -r written; do
      [[ $written == "$pdf_folder/"* ]] && rm -f "$written"
    done < <(sed -n 's/.*output filename created: //p' "$log")
  fi
  rm -f "$pdf_folder/scrivo-cups-$$"*.pdf "$log"
  ((made_pdf_folder)) && rmdir "$pdf_folder" 2>/dev/null
}
trap 'cups_cleanup; e2e_cleanup' EXIT

export CUPS_SERVER=$sock
# `timeout` ends the cupsd even if this script is killed before its own cleanup runs.
timeout 150 /usr/sbin/cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" \
  </dev/null >"$cups/log/stdout" 2>&1 &
cupsd_pid=$!
scheduler_running() { [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]]; }
if ! wait_until 10 scheduler_running; then
  kill -0 "$cupsd_pid" 2>/dev/null ||
    skip "cupsd cannot start here: $(cat "$cups/log/stdout" "$cups/log/error_log" 2>/dev/null | tail -3)"
  fail "cupsd did not answer on $sock within 10 s"
fi
lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || fail "lpadmin could not add $queue"
lpadmin -d "$queue" || fail "lpadmin could not make $queue the default"
[[ $(lpstat -d) == *"$queue"* ]] || fail "$queue is not the default destination: $(lpstat -d)"

# --- a document of two pages, printed with F5 -------------------------------------------------

printf '%s\r\n' "First page of the letter" "Second line here" $'\f' "Second page begins" \
  >"$work/$document"
# Neither variable reaches the program: its jobs go to the default destination, drawn.
unset SCRIVO_LPT1 SCRIVO_PRINT
E2E_ENV="CUPS_SERVER='$sock' PAPERSIZE=a4"
e2e_start 80 25 "$document"
keys_until "Check printer for proper alignment" F5
keys_until_gone "Check printer for proper alignment" Space
expect_pane_lacks "not ready" "a queue that accepts the job"

printed() { compgen -G "$pdf_folder/scrivo-cups-$$*.pdf" >/dev/null; }
wait_until 40 printed ||
  fail "cups-pdf wrote no PDF within 40 s: $(lpstat -W all -o "$queue"; tail -5 "$cups/log/error_log")"
pdf=$(compgen -G "$pdf_folder/scrivo-cups-$$*.pdf" | head -1)
settled() { [[ -s $pdf ]] && pdfinfo "$pdf" >/dev/null 2>&1; }
wait_until 10 settled || fail "the PDF $pdf is not complete"
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[[ $pages == 2 ]] || fail "the PDF has $pages pages, not 2"
text=$(pdftotext -layout "$pdf" - 2>/dev/null)
if [[ -n ${text//[[:space:]]/} ]]; then
  [[ $text == *"First page of the letter"* && $text == *"Second page begins"* ]] ||
    fail "the PDF's text is not the document's: $text"
  page_two=$(pdftotext -f 2 -l 2 "$pdf" - 2>/dev/null)
  [[ $page_two == *"Second page begins"* && $page_two != *"First page"* ]] ||
    fail "page 2 is not the text after the page break: $page_two"
else
  size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')
  [[ $size == 595* ]] || fail "the PDF keeps no text, and its pages are not A4: $size"
fi
# The page log names each job by its title: the document's name.
logged() { grep -q " $document " "$cups/log/page_log" 2>/dev/null; }
wait_until 10 logged || fail "no job titled $document in the page log: $(cat "$cups/log/page_log")"

# --- the queue rejects jobs: lp's reason in the message ---------------------------------------

cupsreject -r "paper jam" "$queue" || fail "cupsreject failed"
keys_until "Check printer for proper alignment" F5
keys_until "not ready" Space
expect_text 9 13 "Your printer is for some reason not ready!" "the not-ready message"
reason="lp: Destination \"$queue\" is not accepting jobs."
expect_text 10 13 "${reason:0:53}" "lp's own reason, cut to the popup's width"
expect_text 11 12 " Correct the problem before trying to print." "the message's next line"
keys_until_gone "not ready" Space
quit_program

echo "PASS: a two-page print through a private cupsd and cups-pdf, titled $document; lp's reason when the queue rejects jobs"
