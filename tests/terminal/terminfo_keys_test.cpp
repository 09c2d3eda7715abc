// Every key of the main loop's dispatch tables, as each terminal's own terminfo entry says the
// terminal sends it, reaches the program as the PC code the table is keyed by. The sequences
// are read from `infocmp -1 -x`, never typed in here; where an entry lacks a key or a
// modifier form, the table below says so and the test checks that it is still missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/key_dispatch.h"
#include "platform/dos_keys.h"
#include "platform/terminal/key_decoder.h"

namespace scrivo {
namespace {

const std::vector<std::string> kTerminals = {"xterm-256color", "screen-256color", "tmux-256color",
                                             "linux", "rxvt-unicode"};

// --- the terminfo entries ---------------------------------------------------------------------

// The value of a string capability as infocmp writes it, with its escapes undone.
std::string Unescape(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^' && i + 1 < text.size()) {
      const char next = text[++i];
      bytes += next == '?' ? '\x7f' : static_cast<char>(next & 0x1f);
    } else if (c == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      switch (next) {
        case 'E': case 'e': bytes += '\x1b'; break;
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 't': bytes += '\t'; break;
        case 'b': bytes += '\b'; break;
        case 'f': bytes += '\f'; break;
        case 's': bytes += ' '; break;
        case 'l': bytes += '\n'; break;
        default:
          if (next >= '0' && next <= '7') {
            int value = next - '0';
            for (int k = 0; k < 2 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++k) {
              value = value * 8 + (text[++i] - '0');
            }
            bytes += static_cast<char>(value);
          } else {
            bytes += next;  // \\ \, \^ \:
          }
      }
    } else {
      bytes += c;
    }
  }
  return bytes;
}

struct Entry {
  std::map<std::string, std::string> strings;
  std::set<std::string> flags;
  bool found = false;
};

// One capability per line (-1), extended ones included (-x).
Entry ReadEntry(const std::string& terminal) {
  Entry entry;
  const std::string command = "infocmp -1 -x " + terminal + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return entry;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
    std::string line(buffer);
    if (line.empty() || line[0] != '\t') continue;  // comments and the names line
    line = line.substr(1);
    while (!line.empty() && (line.back() == '\n' || line.back() == ',')) line.pop_back();
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) {
      entry.strings[line.substr(0, equals)] = Unescape(line.substr(equals + 1));
    } else if (line.find('#') == std::string::npos) {
      entry.flags.insert(line);
    }
  }
  entry.found = !entry.strings.empty();
  return entry;
}

const Entry& EntryOf(const std::string& terminal) {
  static std::map<std::string, Entry> entries;
  auto it = entries.find(terminal);
  if (it == entries.end()) it = entries.emplace(terminal, ReadEntry(terminal)).first;
  return it->second;
}

// --- how each key of the tables is sent -------------------------------------------------------

// How a terminal sends a key: the bytes of a capability, perhaps after a prefix.
struct KeyRow {
  bool extended;  // the code is a scan code after 0, else a character
  std::uint8_t code;
  const char* capability;  // nullptr: terminfo describes no such key (see `bytes`)
  std::string prefix;      // Esc for the meta-sends-escape form of Alt
  std::string bytes;       // without a capability: what every terminal sends
  std::set<std::string> lacking;  // terminals whose entry lacks the capability
  const char* why;
};

using namespace scan;
const std::set<std::string> kNoModifiedFunctionKeys = {"screen-256color", "linux",
                                                       "rxvt-unicode"};
const std::set<std::string> kNoModifiedPageKeys = {"screen-256color", "linux"};

std::vector<KeyRow> KeyRows() {
  std::vector<KeyRow> rows = {
      // F1..F10 follow below.
      {true, kAltF1, "kf49", "", "", kNoModifiedFunctionKeys,
       "xterm's numbering, F49 = Alt/F1; screen, the Linux console and rxvt describe no "
       "Alt/F1 (rxvt sends Esc before F1's own sequence: the row below)"},
      {true, kAltF1, "kf1", "\x1b", "", {}, "the meta-sends-escape form: Esc before F1"},
      {true, kCtrlF1, "kf25", "", "", kNoModifiedFunctionKeys,
       "xterm's numbering, F25 = Ctrl/F1; screen, the Linux console and rxvt describe no "
       "Ctrl/F1 (rxvt's Esc [ 11 ^ is decoded by its ending but has no terminfo name)"},
      {true, kHome, "khome", "", "", {}, ""},
      {true, kUp, "kcuu1", "", "", {}, ""},
      {true, kDown, "kcud1", "", "", {}, ""},
      {true, kRight, "kcuf1", "", "", {}, ""},
      {true, kLeft, "kcub1", "", "", {}, ""},
      {true, kPgUp, "kpp", "", "", {}, ""},
      {true, kEnd, "kend", "", "", {}, ""},
      {true, kPgDn, "knp", "", "", {}, ""},
      {true, kDel, "kdch1", "", "", {}, ""},
      {true, kIns, "kich1", "", "", {}, ""},
      {true, kShiftTab, "kcbt", "", "", {}, "the Linux console's back tab is Esc Tab"},
      {true, kCtrlPgUp, "kPRV5", "", "", kNoModifiedPageKeys,
       "screen and the Linux console describe no Ctrl/PgUp"},
      {true, kCtrlPgDn, "kNXT5", "", "", kNoModifiedPageKeys,
       "screen and the Linux console describe no Ctrl/PgDn"},
      {false, ctrl::kEnter, "cr", "", "", {}, "the Return key sends CR, the byte of cr"},
      {false, ctrl::kEnter, "kent", "", "", {"screen-256color", "tmux-256color", "linux"},
       "the keypad's Enter in application mode; screen, tmux and the Linux console have none"},
      {false, ctrl::kBackspace, "kbs", "", "", {}, ""},
      {false, ctrl::kTab, "ht", "", "", {}, "the Tab key sends HT, the byte of ht"},
  };
  const char* functionKeys[] = {"kf1", "kf2", "kf3", "kf4", "kf5",
                                "kf6", "kf7", "kf8", "kf9", "kf10"};
  for (int n = 1; n <= 10; ++n) {
    rows.push_back({true, NthOfRow(kF1, n), functionKeys[n - 1], "", "", {}, ""});
  }
  // terminfo names no Ctrl-letter keys: every terminal sends the letter's ASCII control byte.
  for (std::uint8_t code :
       {ctrl::kCtrlB, ctrl::kCtrlD, ctrl::kCtrlG, ctrl::kCtrlP, ctrl::kCtrlT, ctrl::kCtrlZ}) {
    rows.push_back({false, code, nullptr, "", std::string(1, static_cast<char>(code)), {},
                    "no terminfo capability: the ASCII control byte"});
  }
  // terminfo names no Alt-letter keys either: with metaSendsEscape (xterm), and always in
  // tmux, screen, the Linux console and rxvt, Alt puts Esc before the letter. The 8-bit form
  // of terminals with the km flag follows in the test itself.
  const std::pair<char, std::uint8_t> altLetters[] = {
      {'q', kAltQ}, {'w', kAltW}, {'e', kAltE}, {'r', kAltR}, {'y', kAltY}, {'u', kAltU},
      {'i', kAltI}, {'o', kAltO}, {'p', kAltP}, {'a', kAltA}, {'s', kAltS}, {'d', kAltD},
      {'f', kAltF}, {'g', kAltG}, {'k', kAltK}, {'l', kAltL}, {'z', kAltZ}, {'x', kAltX},
      {'c', kAltC}, {'b', kAltB}, {'n', kAltN}, {'m', kAltM}};
  for (auto [letter, code] : altLetters) {
    rows.push_back({true, code, nullptr, "", std::string("\x1b") + letter, {},
                    "no terminfo capability: Esc before the letter"});
  }
  return rows;
}

// --- decoding ---------------------------------------------------------------------------------

std::string Printable(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c == 0x1b) shown += "\\E";
    else if (c < 0x20 || c >= 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    } else shown += static_cast<char>(c);
  }
  return shown;
}

// The one key the bytes make, as the read loop would take them: when no more bytes come
// after them, the Esc wait runs out and the decoder is told so.
std::optional<DosKey> DecodeWhole(const std::string& bytes) {
  const std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
  KeyDecoding decoded = DecodeKey(input, false);
  if (decoded.outcome == KeyDecoding::Outcome::kNeedMore) decoded = DecodeKey(input, true);
  if (decoded.outcome != KeyDecoding::Outcome::kKey || decoded.consumed != input.size()) {
    return std::nullopt;
  }
  return decoded.key;
}

DosKey Wanted(const KeyRow& row) {
  return row.extended ? DosKey::Extended(row.code) : DosKey::Char(row.code);
}

void ExpectDecodes(const std::string& terminal, const KeyRow& row, const std::string& bytes,
                   const std::string& what) {
  const std::optional<DosKey> key = DecodeWhole(bytes);
  const DosKey wanted = Wanted(row);
  ASSERT_TRUE(key.has_value()) << terminal << ": " << what << " = " << Printable(bytes)
                               << " is no single key";
  EXPECT_EQ(key->character, wanted.character)
      << terminal << ": " << what << " = " << Printable(bytes);
  EXPECT_EQ(key->scan, wanted.scan) << terminal << ": " << what << " = " << Printable(bytes);
}

TEST(TerminfoKeys, EveryTerminalHasAnEntry) {
  for (const std::string& terminal : kTerminals) {
    EXPECT_TRUE(EntryOf(terminal).found) << "infocmp knows no " << terminal;
  }
}

TEST(TerminfoKeys, EveryKeyOfTheDispatchTablesHasARow) {
  const std::vector<KeyRow> rows = KeyRows();
  auto covered = [&rows](bool extended, std::uint8_t code) {
    for (const KeyRow& row : rows) {
      if (row.extended == extended && row.code == code) return true;
    }
    return false;
  };
  for (const KeyBinding& binding : ExtendedKeyBindings()) {
    EXPECT_TRUE(covered(true, binding.code)) << binding.name;
  }
  for (const KeyBinding& binding : ControlKeyBindings()) {
    EXPECT_TRUE(covered(false, binding.code)) << binding.name;
  }
}

TEST(TerminfoKeys, EachTerminalsSequencesDecodeToTheTablesCodes) {
  for (const std::string& terminal : kTerminals) {
    const Entry& entry = EntryOf(terminal);
    if (!entry.found) continue;  // reported by EveryTerminalHasAnEntry
    for (const KeyRow& row : KeyRows()) {
      if (row.capability == nullptr) {
        ExpectDecodes(terminal, row, row.bytes, row.why);
        continue;
      }
      const auto it = entry.strings.find(row.capability);
      if (row.lacking.count(terminal) != 0) {
        // A missing key stays written down: should the entry gain it, the row must change.
        EXPECT_EQ(it, entry.strings.end())
            << terminal << " now has " << row.capability << "; the table says it lacks it";
        continue;
      }
      ASSERT_NE(it, entry.strings.end()) << terminal << " lacks " << row.capability;
      ExpectDecodes(terminal, row, row.prefix + it->second, row.capability);
    }
  }
}

// A terminal with a meta key (the km flag) may set the high bit of the letter instead of
// sending Esc before it; alone, such a byte is an Alt key.
TEST(TerminfoKeys, TheEightBitMetaFormOfAltLettersIsAnAltKey) {
  for (const std::string& terminal : kTerminals) {
    const Entry& entry = EntryOf(terminal);
    if (entry.flags.count("km") == 0) {
      // The Linux console has no km: it only sends Esc before the letter.
      EXPECT_EQ(terminal, "linux") << terminal << " has no meta key";
      continue;
    }
    for (const KeyRow& row : KeyRows()) {
      if (row.capability != nullptr || row.bytes.size() != 2 || row.bytes[0] != '\x1b') continue;
      const std::string meta(1, static_cast<char>(row.bytes[1] | 0x80));
      ExpectDecodes(terminal, row, meta, "the 8-bit meta form");
    }
  }
}

}  // namespace
}  // namespace scrivo
