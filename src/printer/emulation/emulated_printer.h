#pragma once
// A dot-matrix printer of either family as a state machine: bytes in, pages of positioned
// text out. Like the real printer it keeps its modes (pitch, styles, spacing, tab stops) from
// one job to the next until a code changes them; each job starts on a fresh sheet.

#include <string>
#include <string_view>
#include <vector>

#include "printer/emulation/control_codes.h"
#include "printer/emulation/paper.h"
#include "printer/emulation/printed_page.h"
#include "printer/emulation/printer_family.h"

namespace scrivo {

class EmulatedPrinter {
 public:
  EmulatedPrinter(PrinterFamily family, const Paper& paper);

  void SetFamily(PrinterFamily family) { family_ = family; }
  // The paper of the next job; the page length follows it.
  void SetPaper(const Paper& paper);

  // Only the number of pages is wanted: the characters move the head and ink the sheet as
  // ever, but are not kept, so EndJob's pages hold no runs. Faster by the work of placing them.
  void CountPagesOnly() { keepsText_ = false; }

  // Interprets bytes of the current job. A command cut off at the end waits for the rest.
  void Feed(std::string_view bytes);
  // The job's pages: each form fed out, and the last sheet when anything stands on it (at
  // least one page). A command still incomplete is dropped; the modes stay.
  std::vector<PrintedPage> EndJob();

 private:
  struct Modes {
    int pitch = 72;  // pica 72, elite 60, 15 per inch 48
    bool condensed = false;
    bool wide = false;
    bool wideLine = false;  // up to the end of the line
    bool emphasized = false;
    bool doubleStrike = false;
    bool italic = false;
    bool underline = false;
    Script script = Script::kNormal;
  };

  void Act(const PrinterCommand& command);
  bool ActOnMode(const PrinterCommand& command);
  bool ActOnSpacing(const PrinterCommand& command);
  bool ActOnMotion(const PrinterCommand& command);
  void Initialize();
  void Print(std::uint8_t character);
  void Place(std::uint8_t character, const TextLook& look);
  void LineFeed(int distance);
  void KeepLineOnSheet();
  int LineHeight() const;
  void NewPage();
  void CarriageReturn();
  void SetTabStops(std::string_view columns);
  void SetDefaultTabStops();
  void SetVerticalTabs(std::string_view lines);
  void MasterSelect(std::uint8_t bits);
  int BaseAdvance() const;
  int Advance() const;
  TextLook Look() const;
  int SheetLength() const;
  int PerforationSkip() const;
  int TopBand() const;
  int PrintableLength() const;

  PrinterFamily family_;
  int paperLength_;  // 1/216 inch
  int printLine_;    // 1/720 inch
  Modes modes_;
  int lineSpacing_ = 36;
  int storedSpacing_ = 36;
  int pageLength_;
  int skipPerforation_ = 0;
  int leftMargin_ = 0;
  int rightMargin_;
  std::vector<int> tabStops_;
  std::vector<int> verticalTabs_;

  int x_ = 0;
  int y_ = 0;
  bool inked_ = false;  // the current sheet has something on it
  bool keepsText_ = true;
  PrintedPage page_;
  std::vector<PrintedPage> pages_;
  std::string pending_;
};

}  // namespace scrivo
