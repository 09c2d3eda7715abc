#include "platform/terminal/terminal_database.h"

#include <curses.h>
#include <term.h>  // after curses.h; it defines the capabilities' long names as macros

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <stdexcept>
#include <string_view>

namespace scrivo {
namespace {

// Padding ("$<5>", "$<2*/>") is a delay for terminals of old; written into a buffer it would
// show as text.
std::string WithoutPadding(std::string_view code) {
  std::string result;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "$<") == 0) {
      const std::size_t end = code.find('>', i + 2);
      const std::string_view inside = code.substr(i + 2, end == code.npos ? 0 : end - i - 2);
      const bool delay = end != code.npos && !inside.empty() &&
                         inside.find_first_not_of("0123456789.*/") == inside.npos;
      if (delay) {
        i = end;
        continue;
      }
    }
    result += code[i];
  }
  return result;
}

// The database's string, or null when the terminal lacks it.
const char* Raw(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

std::string Plain(const char* name) {
  const char* value = Raw(name);
  return value == nullptr ? std::string() : WithoutPadding(value);
}

std::string Formatted(const char* formatted) {
  return formatted == nullptr ? std::string() : WithoutPadding(formatted);
}

// A painter asks for the same few moves and colours at every key, each time weighing several
// against each other; formatting them afresh was a good part of its time. A code that sets
// a variable (%P) might keep it from call to call, and is formatted every time.
template <typename Key, typename Format>
auto Remembered(std::string code, Format format) {
  const bool keepable = code.find("%P") == std::string::npos;
  auto known = std::make_shared<std::map<Key, std::string>>();
  return [code = std::move(code), format, keepable, known](Key key) {
    if (!keepable) return format(code, key);
    auto found = known->find(key);
    if (found == known->end()) found = known->emplace(key, format(code, key)).first;
    return found->second;
  };
}

TerminalCodes::Code1 WithOne(const char* name) {
  const char* value = Raw(name);
  if (value == nullptr) return {};
  return Remembered<int>(value, [](const std::string& code, int a) {
    return Formatted(tiparm(code.c_str(), a));
  });
}

TerminalCodes::Code2 WithTwo(const char* name) {
  const char* value = Raw(name);
  if (value == nullptr) return {};
  auto remembered = Remembered<std::pair<int, int>>(
      value, [](const std::string& code, std::pair<int, int> ab) {
        return Formatted(tiparm(code.c_str(), ab.first, ab.second));
      });
  return [remembered](int a, int b) { return remembered({a, b}); };
}

bool Flag(const char* name) { return tigetflag(name) > 0; }
int Number(const char* name) { return std::max(tigetnum(name), 0); }

void ReadCursorCodes(TerminalCodes& codes) {
  codes.cursorTo = WithTwo("cup");
  codes.home = Plain("home");
  codes.carriageReturn = Plain("cr");
  codes.down = Plain("cud1");
  codes.up = Plain("cuu1");
  codes.left = Plain("cub1");
  codes.right = Plain("cuf1");
  codes.downBy = WithOne("cud");
  codes.upBy = WithOne("cuu");
  codes.leftBy = WithOne("cub");
  codes.rightBy = WithOne("cuf");
  codes.toColumn = WithOne("hpa");
  codes.toRow = WithOne("vpa");
}

void ReadRowCodes(TerminalCodes& codes) {
  codes.scrollRegion = WithTwo("csr");
  codes.scrollForward = Plain("ind");
  codes.scrollReverse = Plain("ri");
  codes.scrollForwardBy = WithOne("indn");
  codes.scrollReverseBy = WithOne("rin");
  codes.insertLine = Plain("il1");
  codes.deleteLine = Plain("dl1");
  codes.insertLines = WithOne("il");
  codes.deleteLines = WithOne("dl");
  codes.clearScreen = Plain("clear");
  codes.clearToLineEnd = Plain("el");
  codes.eraseCharacters = WithOne("ech");
  codes.backColourErase = Flag("bce");
  codes.autoMargins = Flag("am");
  codes.newlineGlitch = Flag("xenl");
}

void ReadPenCodes(TerminalCodes& codes) {
  codes.foreground = WithOne("setaf");
  codes.background = WithOne("setab");
  // Fewer than 8 colours cannot show the PC's; such a terminal is treated as monochrome.
  const int colours = Number("colors");
  codes.colours = codes.foreground && codes.background && colours >= 8 ? colours : 0;
  codes.plain = Plain("sgr0");
  codes.bold = Plain("bold");
  codes.blink = Plain("blink");
  codes.reverse = Plain("rev");
  codes.underline = Plain("smul");
}

}  // namespace

TerminalCodes LoadTerminalCodes(int fd) {
  const char* type = std::getenv("TERM");
  const std::string refusal =
      std::string("cannot drive the terminal of type \"") + (type ? type : "") + "\"";
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) throw std::runtime_error(refusal);
  TerminalCodes codes;
  ReadCursorCodes(codes);
  ReadRowCodes(codes);
  ReadPenCodes(codes);
  codes.hideCursor = Plain("civis");
  codes.showCursor = Plain("cnorm");
  codes.enterFullScreen = Plain("smcup");
  codes.leaveFullScreen = Plain("rmcup");
  codes.ringBell = Plain("bel");
  codes.databaseRows = Number("lines");
  codes.databaseColumns = Number("cols");
  // The codes are copies, and filling in their parameters needs no terminal.
  del_curterm(cur_term);
  if (!codes.cursorTo) throw std::runtime_error(refusal + ": it cannot place the cursor");
  return codes;
}

}  // namespace scrivo
