#pragma once
// The printer floor: the printer LPT1 (this header) and where its jobs go (printer_output.h),
// the virtual Epson and Proprinter that turn a job's bytes into pages of placed text
// (emulation/, which needs nothing else), and the page drawer that makes a PDF of those pages
// (page_drawer.h: cairo/ draws, pdf_helper_client.h hands the pages to the drawing helper).
// It may use the platform and the files; nothing of the program above it.
//
// The printer LPT1. Where a job goes is chosen once, from the environment:
// - SCRIVO_LPT1 names a file or device: the raw bytes are appended to it;
// - SCRIVO_LPT1 names a file ending in ".pdf": each job is drawn by the emulated printer and
//   replaces that PDF;
// - SCRIVO_LPT1 is not set: each job is drawn as PDF and handed to `lp`, or, with
//   SCRIVO_PRINT=raw, sent as raw bytes to `lp -o raw`.
// The paper of a drawn job is PAPERSIZE's, else /etc/papersize's, else Letter.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_watch.h"
#include "platform/running_program.h"
#include "platform/unique_fd.h"
#include "printer/emulation/printer_family.h"

namespace scrivo {

class EmulatedPrinter;
class PageDrawer;

// A printer file or device that takes no byte for this long is not ready, as a printer that
// timed out was on the old system.
inline constexpr std::chrono::milliseconds kPrinterTimeout{10000};

class Printer {
 public:
  // `destination` is SCRIVO_LPT1, `printMode` SCRIVO_PRINT and `paperName` PAPERSIZE; a
  // drawn job is drawn by `drawer` (none: no drawn job can be delivered), which outlives it.
  explicit Printer(std::string destination, std::string printMode = {},
                   std::string paperName = {}, PageDrawer* drawer = nullptr);
  virtual ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The codes the emulated printer understands; the raw bytes are the same for both.
  void SetFamily(PrinterFamily family);
  // The name the next job carries in the spooler's queue (and in the file name of a printer
  // that prints to files); set before the job's first write.
  void SetJobTitle(std::string title) { jobTitle_ = std::move(title); }
  // Why the spooler refused the last job, in its own words (the first line it wrote on its
  // error stream); empty after a job that went well or a failure that it did not explain.
  const std::string& FailureReason() const { return failureReason_; }
  // What a long wait (for the device, `lp` or the drawing helper) shows, and how the user
  // ends it: the job then fails. nullptr: nothing is shown and only the timeout ends a wait.
  void SetWatch(WaitWatch* watch);
  // How long the device may take no byte before it is not ready (kPrinterTimeout).
  void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

  // How many sheets a job of these bytes would come out on, printed now by the emulated
  // printer of the family: on this printer's paper, in the modes its earlier drawn jobs left
  // (a printer that takes raw bytes counts as one just switched on). Nothing is printed.
  int PagesOf(std::string_view job, PrinterFamily family) const;

  // Sends bytes; false when the destination cannot be opened or written (the printer is
  // not ready). The first write of a job opens the destination or starts the lp job; a drawn
  // job is only collected.
  virtual bool Write(std::string_view bytes);
  // Ends the job: closes the destination, finishes the lp job, or draws the collected job and
  // delivers the PDF. False when that failed; a failed PDF leaves nothing behind.
  virtual bool EndJob();

 private:
  enum class Route { kRawFile, kRawSpooler, kPdfFile, kPdfSpooler };

  // Opens the file or device, or starts the spooler, for the job's raw bytes; false (with the
  // spooler's complaint) when it cannot.
  bool OpenOutput();
  bool DeliverDrawnJob();
  std::vector<std::string> SpoolerCommand(const char* option) const;
  // The wait of the job now going out, begun at its first wait.
  Waiting& JobWait();

  Route route_;
  std::string destination_;
  std::string paperName_;
  UniqueFd out_;  // the file or device, or the spooler's input
  std::optional<RunningProgram> lp_;
  UniqueFd lpErrors_;
  std::string jobTitle_;
  std::string failureReason_;
  std::string job_;
  bool jobFailed_ = false;
  WaitWatch* watch_ = nullptr;
  std::chrono::milliseconds timeout_ = kPrinterTimeout;
  std::optional<Waiting> jobWait_;
  std::unique_ptr<EmulatedPrinter> emulation_;
  PageDrawer* drawer_;
};

}  // namespace scrivo
