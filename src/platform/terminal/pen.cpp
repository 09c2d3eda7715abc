#include "platform/terminal/pen.h"

namespace scrivo {
namespace {

bool Ends(bool now, bool wanted) { return now && !wanted; }

bool EndsAnAttribute(const CellStyle& now, const CellStyle& wanted) {
  return Ends(now.bold, wanted.bold) || Ends(now.blink, wanted.blink) ||
         Ends(now.reverse, wanted.reverse) || Ends(now.underline, wanted.underline);
}

// A terminal without the code cannot show the attribute; the pen counts it as set all the
// same, so that it is not asked for at every cell.
void Begin(const std::string& code, bool wanted, bool& now, TerminalBytes& out) {
  if (!wanted || now) return;
  out.AddAttribute(code);
  now = true;
}

}  // namespace

void ChangePen(const TerminalCodes& codes, const CellStyle& wanted, Pen& pen, TerminalBytes& out) {
  if (!pen.known || EndsAnAttribute(pen.style, wanted)) {
    out.AddAttribute(codes.plain);
    pen.known = true;
    pen.style = CellStyle{};
    pen.style.foreground = pen.style.background = -1;
  }
  Begin(codes.bold, wanted.bold, pen.style.bold, out);
  Begin(codes.blink, wanted.blink, pen.style.blink, out);
  Begin(codes.reverse, wanted.reverse, pen.style.reverse, out);
  Begin(codes.underline, wanted.underline, pen.style.underline, out);
  if (codes.colours <= 0) return;
  if (pen.style.foreground != wanted.foreground) {
    out.AddAttribute(codes.foreground(wanted.foreground));
    pen.style.foreground = wanted.foreground;
  }
  if (pen.style.background != wanted.background) {
    out.AddAttribute(codes.background(wanted.background));
    pen.style.background = wanted.background;
  }
}

}  // namespace scrivo
