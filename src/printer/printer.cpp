#include "printer/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/posix_io.h"
#include "printer/emulation/emulated_printer.h"
#include "printer/page_drawer.h"
#include "printer/printer_output.h"

namespace scrivo {

namespace {

// A job far beyond any document is a fault, not something to hold in memory.
constexpr std::size_t kMostJobBytes = 64u << 20;

bool EndsWithPdf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".pdf";
}

}  // namespace

Printer::Printer(std::string destination, std::string printMode, std::string paperName,
                 PageDrawer* drawer)
    : destination_(std::move(destination)), paperName_(std::move(paperName)), drawer_(drawer) {
  if (!destination_.empty()) {
    route_ = EndsWithPdf(destination_) ? Route::kPdfFile : Route::kRawFile;
  } else {
    route_ = printMode == "raw" ? Route::kRawSpooler : Route::kPdfSpooler;
  }
  if (route_ == Route::kPdfFile || route_ == Route::kPdfSpooler) {
    emulation_ = std::make_unique<EmulatedPrinter>(PrinterFamily::kEpson, LetterPaper());
  }
}

Printer::~Printer() { EndJob(); }

void Printer::SetFamily(PrinterFamily family) {
  if (emulation_) emulation_->SetFamily(family);
}

int Printer::PagesOf(std::string_view job, PrinterFamily family) const {
  const Paper paper = SystemPaper(paperName_);
  EmulatedPrinter printer = emulation_ ? *emulation_ : EmulatedPrinter(family, paper);
  printer.SetFamily(family);
  printer.SetPaper(paper);
  printer.CountPagesOnly();
  printer.Feed(job);
  return static_cast<int>(printer.EndJob().size());
}

std::vector<std::string> Printer::SpoolerCommand(const char* option) const {
  std::vector<std::string> command{"lp", "-o", option};
  if (!jobTitle_.empty()) command.insert(command.end(), {"-t", jobTitle_});
  return command;
}

void Printer::SetWatch(WaitWatch* watch) {
  watch_ = watch;
  if (drawer_ != nullptr) drawer_->SetWaitWatch(watch);
}

Waiting& Printer::JobWait() {
  if (!jobWait_) jobWait_.emplace(watch_);
  return *jobWait_;
}

bool Printer::Write(std::string_view bytes) {
  if (job_.empty() && !out_.valid()) failureReason_.clear();
  if (emulation_) {
    if (job_.size() + bytes.size() > kMostJobBytes) jobFailed_ = true;
    if (!jobFailed_) job_.append(bytes);
    return !jobFailed_;
  }
  if (!out_.valid() && !OpenOutput()) return false;
  // The device gets its time limit; `lp` is a program, which Esc stops.
  const auto limit = route_ == Route::kRawFile ? timeout_ : std::chrono::milliseconds{0};
  if (WriteWatched(out_.get(), bytes, JobWait(), limit)) return true;
  // A spooler that takes no more has no job to finish.
  if (lp_) lp_->End(JobWait().graceAfterTerm());
  EndJob();  // the next print starts afresh, so a printer switched on in between is found
  return false;
}

bool Printer::OpenOutput() {
  if (route_ == Route::kRawFile) {
    failureReason_.clear();
    out_.reset(OpenRawDestination(destination_, failureReason_));
    return out_.valid();
  }
  SpoolerPipe spooler = StartSpoolerPipe(SpoolerCommand("raw"));
  if (!spooler.lp.started()) {
    failureReason_ = SpoolerComplaint(std::move(spooler.complaints));
    return false;
  }
  out_ = std::move(spooler.lp.input());
  lp_.emplace(std::move(spooler.lp));
  lpErrors_ = std::move(spooler.complaints);
  return true;
}

bool Printer::EndJob() {
  bool ok = true;
  if (emulation_) {
    ok = DeliverDrawnJob();
  } else {
    ok = out_.Close();
    if (lp_ && lp_->running()) ok = WaitForSpooler(*lp_, JobWait()) && ok;
    lp_.reset();
    if (lpErrors_.valid()) {
      const std::string complaint = SpoolerComplaint(std::move(lpErrors_));
      if (!ok) failureReason_ = complaint;
    }
  }
  jobWait_.reset();
  return ok;
}

bool Printer::DeliverDrawnJob() {
  std::string job = std::move(job_);
  job_.clear();
  const bool failed = jobFailed_;
  jobFailed_ = false;
  if (job.empty() && !failed) return true;  // nothing was printed since the last job
  emulation_->SetPaper(SystemPaper(paperName_));
  emulation_->Feed(job);
  const std::vector<PrintedPage> pages = emulation_->EndJob();
  if (failed) return false;
  if (drawer_ == nullptr) return false;
  JobWait();  // the drawing is part of the job's wait
  std::optional<std::string> pdf = drawer_->Render(pages, SystemPaper(paperName_));
  if (!pdf) return false;
  if (route_ == Route::kPdfFile) return ReplaceFileWith(destination_, *pdf, &failureReason_);
  // On A4 the print line comes within 9.6 points of the sheet's sides, nearer than many page
  // printers can reach, so the spooler fits the page into what the printer can print.
  return SpoolJob(SpoolerCommand("fit-to-page"), *pdf, JobWait(), failureReason_);
}

}  // namespace scrivo
