#include "printer/emulation/emulated_printer.h"

#include <algorithm>
#include <cmath>

namespace scrivo {

namespace {

using A = PrinterAction;

constexpr int kSixthInch = kVerticalUnitsPerInch / 6;
constexpr int kPica = 72;
constexpr int kElite = 60;
constexpr int kFifteen = 48;
constexpr int kDefaultTabEvery = 8;  // characters
// The paper is loaded with its first line a quarter inch below the top edge, and the last line
// of a sheet stays a quarter inch above the bottom: the white band around each perforation,
// as the printers' perforation skip of half an inch leaves it.
constexpr int kPerforationBand = kVerticalUnitsPerInch / 2;

std::uint8_t Arg(const PrinterCommand& command, std::size_t i) {
  return i < command.args.size() ? static_cast<std::uint8_t>(command.args[i]) : 0;
}

bool BitZero(const PrinterCommand& command) { return (Arg(command, 0) & 1) != 0; }

int PaperLength(const Paper& paper) {
  return static_cast<int>(std::floor(paper.heightPoints / 72.0 * kVerticalUnitsPerInch + 1e-6));
}

}  // namespace

EmulatedPrinter::EmulatedPrinter(PrinterFamily family, const Paper& paper)
    : family_(family), paperLength_(PaperLength(paper)), printLine_(PrintLineLength(paper)),
      pageLength_(paperLength_), rightMargin_(printLine_) {
  Initialize();
}

void EmulatedPrinter::SetPaper(const Paper& paper) {
  const int length = PaperLength(paper);
  if (pageLength_ == paperLength_) pageLength_ = length;
  paperLength_ = length;
  const int line = PrintLineLength(paper);
  if (rightMargin_ == printLine_ || rightMargin_ > line) rightMargin_ = line;
  if (leftMargin_ >= rightMargin_) leftMargin_ = 0;
  printLine_ = line;
}

void EmulatedPrinter::Initialize() {
  modes_ = Modes{};
  lineSpacing_ = kSixthInch;
  storedSpacing_ = kSixthInch;
  skipPerforation_ = 0;
  leftMargin_ = 0;
  rightMargin_ = printLine_;
  SetDefaultTabStops();
  verticalTabs_.clear();
}

void EmulatedPrinter::SetDefaultTabStops() {
  tabStops_.clear();
  for (int stop = kDefaultTabEvery * kPica; stop < printLine_; stop += kDefaultTabEvery * kPica) {
    tabStops_.push_back(stop);
  }
}

void EmulatedPrinter::Feed(std::string_view bytes) {
  // What waits is at most one command's bytes: the longest, a bit image, stays under 200 KB.
  std::string joined;
  if (!pending_.empty()) {
    joined = std::move(pending_);
    joined.append(bytes);
    bytes = joined;
  }
  while (!bytes.empty()) {
    std::optional<PrinterCommand> command = NextPrinterCommand(family_, bytes);
    if (!command) break;
    Act(*command);
    bytes.remove_prefix(command->length);
  }
  pending_.assign(bytes);
}

std::vector<PrintedPage> EmulatedPrinter::EndJob() {
  pending_.clear();
  if (inked_ || pages_.empty()) pages_.push_back(std::move(page_));
  std::vector<PrintedPage> pages = std::move(pages_);
  pages_.clear();
  page_ = PrintedPage{};
  inked_ = false;
  x_ = leftMargin_;
  y_ = 0;
  modes_.wideLine = false;
  return pages;
}

void EmulatedPrinter::Act(const PrinterCommand& command) {
  if (ActOnMode(command) || ActOnSpacing(command) || ActOnMotion(command)) return;
  switch (command.action) {
    case A::kPrint:
      Print(Arg(command, 0));
      break;
    case A::kPrintGlyphs:
      for (char byte : command.args) Print(static_cast<std::uint8_t>(byte));
      break;
    case A::kInitialize:
      Initialize();
      break;
    default:
      break;
  }
}

// Pitch and styles.
bool EmulatedPrinter::ActOnMode(const PrinterCommand& command) {
  switch (command.action) {
    case A::kWideLineOn: modes_.wideLine = true; break;
    case A::kWideLineOff: modes_.wideLine = false; break;
    case A::kCondensedOn: modes_.condensed = true; break;
    case A::kCondensedOff: modes_.condensed = false; break;
    case A::kTenPerInch: modes_.condensed = false; modes_.pitch = kPica; break;
    case A::kPica: modes_.pitch = kPica; break;
    case A::kElite: modes_.pitch = kElite; break;
    case A::kFifteenPerInch: modes_.pitch = kFifteen; break;
    case A::kEmphasizedOn: modes_.emphasized = true; break;
    case A::kEmphasizedOff: modes_.emphasized = false; break;
    case A::kDoubleStrikeOn: modes_.doubleStrike = true; break;
    case A::kDoubleStrikeOff: modes_.doubleStrike = false; break;
    case A::kItalicOn: modes_.italic = true; break;
    case A::kItalicOff: modes_.italic = false; break;
    case A::kUnderline: modes_.underline = BitZero(command); break;
    case A::kDoubleWidth: modes_.wide = BitZero(command); break;
    case A::kScript:
      modes_.script = BitZero(command) ? Script::kSubscript : Script::kSuperscript;
      break;
    case A::kScriptOff: modes_.script = Script::kNormal; break;
    case A::kMasterSelect: MasterSelect(Arg(command, 0)); break;
    default: return false;
  }
  return true;
}

// Line spacing, page length and vertical tabs.
bool EmulatedPrinter::ActOnSpacing(const PrinterCommand& command) {
  const int n = Arg(command, 0);
  switch (command.action) {
    case A::kSpacingEighth: lineSpacing_ = kVerticalUnitsPerInch / 8; break;
    case A::kSpacingSevenSeventySecond: lineSpacing_ = 7 * 3; break;
    case A::kSpacingSixth: lineSpacing_ = kSixthInch; break;
    case A::kSpacing216: lineSpacing_ = n; break;
    case A::kSpacing360: lineSpacing_ = (n * 216 + 180) / 360; break;
    case A::kSpacing72: lineSpacing_ = 3 * n; break;
    case A::kStoreSpacing72: storedSpacing_ = 3 * n; break;
    case A::kUseStoredSpacing: lineSpacing_ = storedSpacing_; break;
    case A::kPageLength: {
      const bool inches = n == 0;
      const int count = inches ? Arg(command, 1) : n;
      const int length = inches ? count * kVerticalUnitsPerInch : count * lineSpacing_;
      if (count > 0 && length > 0 && length <= 22 * kVerticalUnitsPerInch) pageLength_ = length;
      KeepLineOnSheet();
      break;
    }
    case A::kSkipPerforation:
      if (n > 0 && n * lineSpacing_ < pageLength_) skipPerforation_ = n * lineSpacing_;
      KeepLineOnSheet();
      break;
    case A::kSkipPerforationOff:
      skipPerforation_ = 0;
      KeepLineOnSheet();
      break;
    case A::kVerticalTabStops: SetVerticalTabs(command.args); break;
    default: return false;
  }
  return true;
}

// Moving the print head and the paper.
bool EmulatedPrinter::ActOnMotion(const PrinterCommand& command) {
  switch (command.action) {
    case A::kBackspace: x_ = std::max(leftMargin_, x_ - Advance()); break;
    case A::kTab: {
      auto next = std::upper_bound(tabStops_.begin(), tabStops_.end(), x_);
      if (next != tabStops_.end() && *next < rightMargin_) x_ = *next;
      break;
    }
    case A::kCarriageReturn: CarriageReturn(); break;
    case A::kLineFeed: CarriageReturn(); LineFeed(lineSpacing_); break;
    case A::kVerticalTab: {
      auto next = std::upper_bound(verticalTabs_.begin(), verticalTabs_.end(), y_);
      CarriageReturn();
      if (next == verticalTabs_.end() || *next + lineSpacing_ > PrintableLength()) {
        LineFeed(lineSpacing_);
      } else {
        y_ = *next;
      }
      break;
    }
    case A::kFormFeed: CarriageReturn(); NewPage(); break;
    case A::kFeed216: LineFeed(Arg(command, 0)); break;
    case A::kReverseFeed216: y_ = std::max(0, y_ - Arg(command, 0)); break;
    case A::kTabStops: SetTabStops(command.args); break;
    case A::kDefaultTabStops: SetDefaultTabStops(); break;
    case A::kLeftMargin: {
      const int margin = Arg(command, 0) * BaseAdvance();
      if (margin < rightMargin_) leftMargin_ = margin;
      break;
    }
    case A::kRightMargin: {
      const int margin = Arg(command, 0) * BaseAdvance();
      if (margin > leftMargin_ && margin <= printLine_) rightMargin_ = margin;
      break;
    }
    case A::kMargins: {
      const int left = std::max(0, Arg(command, 0) - 1) * BaseAdvance();
      const int right = Arg(command, 1) == 0 ? rightMargin_ : Arg(command, 1) * BaseAdvance();
      if (left < right && right <= printLine_) leftMargin_ = left, rightMargin_ = right;
      break;
    }
    case A::kAbsolutePosition: {
      const int place = leftMargin_ + (Arg(command, 0) + 256 * Arg(command, 1)) * 12;
      if (place < rightMargin_) x_ = place;
      break;
    }
    case A::kRelativePosition: {
      const auto step = static_cast<std::int16_t>(Arg(command, 0) | (Arg(command, 1) << 8));
      const int place = x_ + step * 6;
      if (place >= leftMargin_ && place < rightMargin_) x_ = place;
      break;
    }
    case A::kBitImage: {
      const int columns = Arg(command, 0) + 256 * Arg(command, 1);
      const int dots = std::max(1, command.dotsPerInch);
      x_ = std::min(rightMargin_, x_ + columns * kHorizontalUnitsPerInch / dots);
      break;
    }
    default: return false;
  }
  return true;
}

void EmulatedPrinter::MasterSelect(std::uint8_t bits) {
  modes_.pitch = (bits & 0x01) != 0 ? kElite : kPica;
  modes_.condensed = (bits & 0x04) != 0;
  modes_.emphasized = (bits & 0x08) != 0;
  modes_.doubleStrike = (bits & 0x10) != 0;
  modes_.wide = (bits & 0x20) != 0;
  modes_.italic = (bits & 0x40) != 0;
  modes_.underline = (bits & 0x80) != 0;
}

void EmulatedPrinter::SetTabStops(std::string_view columns) {
  tabStops_.clear();
  const int advance = Advance();
  for (char column : columns) {
    const int stop = static_cast<std::uint8_t>(column) * advance;
    // The columns rise; one that does not is no stop.
    if (!tabStops_.empty() && stop <= tabStops_.back()) continue;
    if (stop < printLine_) tabStops_.push_back(stop);
  }
}

void EmulatedPrinter::SetVerticalTabs(std::string_view lines) {
  verticalTabs_.clear();
  for (char line : lines) {
    const int stop = static_cast<std::uint8_t>(line) * lineSpacing_;
    if (!verticalTabs_.empty() && stop <= verticalTabs_.back()) continue;
    verticalTabs_.push_back(stop);
  }
}

int EmulatedPrinter::BaseAdvance() const {
  if (!modes_.condensed) return modes_.pitch;
  if (modes_.pitch == kPica) return 42;   // 17.1 per inch
  if (modes_.pitch == kElite) return 36;  // 20 per inch
  return modes_.pitch;                    // 15 per inch has no condensed form
}

int EmulatedPrinter::Advance() const {
  return (modes_.wide || modes_.wideLine) ? 2 * BaseAdvance() : BaseAdvance();
}

TextLook EmulatedPrinter::Look() const {
  return TextLook{Advance(), modes_.emphasized || modes_.doubleStrike, modes_.italic,
                  modes_.underline, modes_.script, LineHeight()};
}

// What the glyphs of the current line may fill: the line spacing (a full line when the lines
// print over one another), or what is left of the sheet above its bottom band when that is
// less, after a spacing made larger at the foot of a sheet.
int EmulatedPrinter::LineHeight() const {
  const int spacing = lineSpacing_ > 0 ? lineSpacing_ : kSixthInch;
  return std::max(1, std::min(spacing, PrintableLength() - y_));
}

int EmulatedPrinter::SheetLength() const { return std::min(pageLength_, paperLength_); }

// The job's own skip; else, on a form as long as the sheet, the band the paper was loaded
// with. A shorter form (labels, say) is the job's choice of where lines go, and gets none.
int EmulatedPrinter::PerforationSkip() const {
  int skip = skipPerforation_;
  if (skip == 0 && pageLength_ >= paperLength_) skip = kPerforationBand;
  return skip < SheetLength() ? skip : 0;
}

// The skip is split around the perforation: half of it ends one sheet, half starts the next.
int EmulatedPrinter::TopBand() const { return PerforationSkip() / 2; }

// A form longer than the sheet the job is drawn on ends with the sheet, so that no line is
// placed below the paper, where it would be lost.
int EmulatedPrinter::PrintableLength() const { return SheetLength() - PerforationSkip(); }

void EmulatedPrinter::Print(std::uint8_t character) {
  // The look as the character comes, before a line feed below resets a line's double width.
  const TextLook look = keepsText_ ? Look() : TextLook{.advance = Advance()};
  const int advance = look.advance;
  // A character that does not fit prints at the start of the next line.
  if (x_ + advance > rightMargin_) {
    CarriageReturn();
    LineFeed(lineSpacing_);
  }
  // Margins set so close to the end of the line that not even one character fits there: the
  // carriage cannot print it on the sheet.
  if (x_ + advance > printLine_) return;
  if (keepsText_) Place(character, look);
  x_ += advance;
  inked_ = true;
}

// The character at the head, in the run it continues or a new one.
void EmulatedPrinter::Place(std::uint8_t character, const TextLook& look) {
  TextRun* last = page_.runs.empty() ? nullptr : &page_.runs.back();
  if (last == nullptr || last->top != TopBand() + y_ || last->end() != x_ ||
      !(last->look == look)) {
    page_.runs.push_back(TextRun{x_, TopBand() + y_, look, {}});
    last = &page_.runs.back();
  }
  last->text.push_back(static_cast<char>(character));
}

void EmulatedPrinter::CarriageReturn() {
  x_ = leftMargin_;
}

void EmulatedPrinter::LineFeed(int distance) {
  modes_.wideLine = false;
  y_ += distance;
  KeepLineOnSheet();
}

// A new sheet when the line would not fit above the bottom.
void EmulatedPrinter::KeepLineOnSheet() {
  if (y_ + std::max(lineSpacing_, 1) > PrintableLength()) NewPage();
}

void EmulatedPrinter::NewPage() {
  modes_.wideLine = false;
  pages_.push_back(std::move(page_));
  page_ = PrintedPage{};
  inked_ = false;
  y_ = 0;
}

}  // namespace scrivo
