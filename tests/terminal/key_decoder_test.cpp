/*
 * Checks how the raw bytes of a terminal become the keys of the PC. The tables of cases go through
 * ExpectDecodes to DecodeAll, a small read loop: it calls DecodeKey on the bytes that are left,
 * moves on by the count it consumed, and gathers the keys, the beeps and whether it had to stop
 * for more input. The `stalled` flag decides how a sequence that has begun but not ended is taken:
 * with false it may have to wait for more bytes, with true the wait is over and it must be settled
 * now. Tests of what DecodeAll does not pass on, such as the answer, the unfinished mark and the
 * consumed count, call DecodeKey themselves.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_keys.h"

namespace scrivo {
namespace {

using namespace scan;
// The digit row runs from 1 to 9 and then 0, so 0 is its tenth key. The code after it, kAlt0 + 1,
// serves below as Alt/-.
constexpr int kAlt0 = NthOfRow(kAlt1, 10);
constexpr int kShiftF3 = NthOfRow(kShiftF1, 3), kCtrlF5 = NthOfRow(kCtrlF1, 5);

// What ReadKey gives for a key: its character, or 0 and the scan code.
using Keys = std::vector<int>;
// The leading 0 has the place of the character, so an expected extended key is two numbers, just
// as DecodeAll records it, and cannot be confused with a typed character of the same value as the
// scan code.
Keys X(int code) { return {0, code}; }
// Takes `a` by value and appends to that copy, so chains such as X(kF1) + X(kF2) leave their
// operands alone: the result is {0, kF1, 0, kF2}.
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What a run over the bytes gave. Keys found before the loop stopped stay in `keys` even when
// `needMore` is set, so a test of a sequence that must wait has to check both.
struct Decoded {
  Keys keys;
  bool needMore = false;
  int beeps = 0;
};

// Decodes all of `bytes` key after key, as the read loop does; `stalled` says no more bytes
// come after them.
Decoded DecodeAll(std::string_view bytes, bool stalled) {
  // Unsigned bytes, so that 0xC3 is 195 and not a negative number. The spans given to DecodeKey
  // point into this vector, which therefore has to outlive the loop.
  const std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
  Decoded result;
  std::size_t at = 0;
  while (at < input.size()) {
    const KeyDecoding d = DecodeKey(std::span(input).subspan(at), stalled);
    // The loop must end here: the bytes left over would get the same reply for ever, since no more
    // are added.
    if (d.outcome == KeyDecoding::Outcome::kNeedMore) {
      result.needMore = true;
      break;
    }
    // Moves on whatever the outcome was, so that skipped sequences and answers use up their bytes
    // without leaving a key. A consumed count of 0 would hang this loop; EveryInputMakesProgress
    // guards against that.
    at += d.consumed;
    if (d.outcome == KeyDecoding::Outcome::kKey) {
      result.keys.push_back(d.key.character);
      if (d.key.extended()) result.keys.push_back(d.key.scan);
    }
    if (d.outcome == KeyDecoding::Outcome::kText) {
      // One decoding may give several characters, as the ellipsis gives three dots. The cast keeps
      // those above 0x7F positive, to compare equal to expectations such as 130.
      for (const char c : d.text) result.keys.push_back(static_cast<std::uint8_t>(c));
    }
    // Counted apart from the outcome, because a character that is dropped beeps without giving any
    // key.
    if (d.beep) ++result.beeps;
  }
  return result;
}

// `bytes` is a std::string and not a C string because a case may hold a NUL byte, as Ctrl-Space
// does.
struct KeyCase {
  const char* what;
  std::string bytes;
  Keys expected;
};

// Also demands that nothing is left waiting: with `stalled` false, a complete sequence has to be
// decoded at once and not after a pause. Beeps are not compared here, so a test that cares about
// them must look at DecodeAll's result itself.
void ExpectDecodes(const std::vector<KeyCase>& cases, bool stalled) {
  for (const KeyCase& c : cases) {
    const Decoded decoded = DecodeAll(c.bytes, stalled);
    EXPECT_FALSE(decoded.needMore) << c.what;
    EXPECT_EQ(decoded.keys, c.expected) << c.what;
  }
}

TEST(KeyDecoder, PlainAndControlBytes) {
  ExpectDecodes({
      {"letter", "a", {'a'}},
      {"Ctrl/A", "\x01", {1}},
      {"Ctrl/C is a key in raw mode", "\x03", {3}},
      {"Ctrl/S and Ctrl/Q are keys without flow control", "\x13\x11", {19, 17}},
      {"Ctrl/Z is a key", "\x1a", {26}},
      {"Backspace sent as DEL", "\x7f", {8}},
      {"Backspace sent as BS", "\x08", {8}},
      {"Enter", "\r", {13}},
      {"LF is Enter", "\n", {13}},
      {"Tab", "\t", {9}},
      {"Ctrl-Space", std::string(1, '\0'), X(kCtrlAt)},
  }, false);
}

TEST(KeyDecoder, FunctionKeys) {
  // In xterm's forms the modifier parameter is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta
  // 8. So 3 is Alt (1 + 2), 5 is Ctrl (1 + 4) and 9 is Meta (1 + 8). rxvt puts the modifier in the
  // final byte instead: '$' for Shift, '^' for Ctrl, '@' for both, and with both the Ctrl key is
  // the one expected.
  ExpectDecodes({
      {"xterm kF1..kF4", "\x1bOP\x1bOQ\x1bOR\x1bOS", X(kF1) + X(kF2) + X(kF3) + X(kF4)},
      {"rxvt and PuTTY kF1..kF4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", X(kF1) + X(kF2) + X(kF3) + X(kF4)},
      {"kF5..kF10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       X(kF5) + X(kF6) + X(kF7) + X(kF8) + X(kF9) + X(kF10)},
      {"Linux console kF1..kF5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       X(kF1) + X(kF2) + X(kF3) + X(kF4) + X(kF5)},
      {"xterm Alt/kF1", "\x1b[1;3P", X(kAltF1)},
      {"xterm Ctrl/kF1", "\x1b[1;5P", X(kCtrlF1)},
      {"xterm Shift/kF1", "\x1b[1;2P", X(kShiftF1)},
      {"xterm Meta/kF1 counts as Alt", "\x1b[1;9P", X(kAltF1)},
      {"xterm Ctrl/kF5", "\x1b[15;5~", X(kCtrlF5)},
      {"old xterm and Konsole Ctrl/kF1", "\x1bO5P", X(kCtrlF1)},
      {"rxvt Ctrl/kF1", "\x1b[11^", X(kCtrlF1)},
      {"rxvt Alt/kF1", "\x1b\x1b[11~", X(kAltF1)},
      {"rxvt Shift/kF3", "\x1b[25~", X(kShiftF3)},
      {"rxvt Shift/kF5 by its ending", "\x1b[15$", X(kShiftF5)},
      {"rxvt Ctrl-Shift/kF5", "\x1b[15@", X(kCtrlF5)},
  }, false);
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  // Where a case ends in a plain 'x', that letter proves that the sequence took its own bytes and
  // no more. A modified key without a PC code of its own falls back to the plain key, as Shift/Up
  // does to Up, while Ctrl/Left and Alt/Up have their own codes.
  ExpectDecodes({
      {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", X(kUp) + X(kDown) + X(kRight) + X(kLeft)},
      {"application arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", X(kUp) + X(kDown) + X(kRight) + X(kLeft)},
      {"Home: xterm, VT220 and tmux, rxvt, application", "\x1b[H\x1b[1~\x1b[7~\x1bOH",
       X(kHome) + X(kHome) + X(kHome) + X(kHome)},
      {"End: xterm, VT220 and tmux, rxvt, application", "\x1b[F\x1b[4~\x1b[8~\x1bOF",
       X(kEnd) + X(kEnd) + X(kEnd) + X(kEnd)},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", X(kIns) + X(kDel) + X(kPgUp) + X(kPgDn)},
      {"xterm Ctrl/PgUp", "\x1b[5;5~", X(kCtrlPgUp)},
      {"xterm Ctrl/PgDn", "\x1b[6;5~", X(kCtrlPgDn)},
      {"rxvt Ctrl/PgUp", "\x1b[5^", X(kCtrlPgUp)},
      {"rxvt Ctrl/PgDn", "\x1b[6^", X(kCtrlPgDn)},
      {"back tab", "\x1b[Z", X(kShiftTab)},
      {"the Linux console's back tab", "\x1b\tx", X(kShiftTab) + Keys{'x'}},
      {"keypad Enter in application mode", "\x1bOMx", Keys{13, 'x'}},
      {"xterm Ctrl/Left", "\x1b[1;5D", X(kCtrlLeft)},
      {"rxvt Ctrl/Right", "\x1bOc", X(kCtrlRight)},
      {"rxvt Shift/Up is Up", "\x1b[a", X(kUp)},
      {"xterm Shift/Up is Up", "\x1b[1;2A", X(kUp)},
      {"xterm Alt/Up", "\x1b[1;3A", X(kAltUp)},
      {"keys in one burst", "a\x1bOPb\x1b[A", Keys{'a'} + X(kF1) + Keys{'b'} + X(kUp)},
  }, false);
}

// The PC's Alt codes for the letters follow the rows of its keyboard.
TEST(KeyDecoder, AltWithEveryLetter) {
  const std::string_view letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  // Paired with `letters` by index, so the two must keep the same order and length. The codes run
  // on within a row of the keyboard and jump between rows: 16 to 25 for Q to P, 30 to 38 for A to
  // L, 44 to 50 for Z to M.
  const int scans[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                       33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char upper = letters[i];
    const char lower = static_cast<char>(upper - 'A' + 'a');
    // Three ways a terminal may send the same key: for B they are Esc b, Esc B and the single byte
    // 0xE2, which is 0x62 with the top bit set. `stalled` has to be true for Esc O as well, since
    // those two bytes also begin the SS3 sequences.
    for (const std::string& bytes :
         {std::string{'\x1b', lower}, std::string{'\x1b', upper},
          std::string(1, static_cast<char>(0x80 | lower))}) {
      // The meta bit makes some letters UTF-8 lead bytes, which wait for what follows.
      EXPECT_EQ(DecodeAll(bytes, true).keys, X(scans[i])) << "Alt/" << upper;
    }
  }
}

TEST(KeyDecoder, AltWithDigitsAndOthers) {
  // The literals are split after \x1b where a hex digit follows: a hex escape takes in all the hex
  // digits it meets, so "\x1b1" would be one number too large for a char. An Esc that makes no Alt
  // key with what follows is a key of its own, and the next byte or UTF-8 character is then
  // decoded for itself.
  ExpectDecodes({
      {"Alt/1", "\x1b" "1", X(kAlt1)},
      {"Alt/0", "\x1b" "0", X(kAlt0)},
      {"Alt/=", "\x1b=", X(kAltEquals)},
      {"Esc before a control key is Esc", "\x1b\x01", {27, 1}},
      {"Esc before a character without an Alt code", "\x1b;", {27, ';'}},
      {"Esc before UTF-8", "\x1b\xc3\xa9", {27, 130}},
  }, false);
}

TEST(KeyDecoder, MetaBitAgainstUtf8) {
  // The same byte can be a letter with the meta bit or the start of a UTF-8 character, and the
  // byte after it decides. 0xC3 is 0x80 | 'C': before 0xA9 it starts an e acute, before 'Z' it is
  // Alt/C and the Z is typed. 0xC1 and 0xFA start no UTF-8 character, so they need not wait.
  ExpectDecodes({
      {"0xC3 and a continuation byte is UTF-8", "\xc3\xa9", {130}},
      // What an xterm that sets the meta bit sends for Alt/B; the program asks it for Esc
      // and the key instead, so these bytes are a typed letter.
      {"a typed a-circumflex stays a character", "\xc3\xa2", {0x83}},
      {"a lead byte before a non-continuation is Meta", "\xc3Z", X(kAltC) + Keys{'Z'}},
      {"0xE1 before a letter is Meta-a", "\xe1x", X(kAltA) + Keys{'x'}},
      {"never a lead byte: Meta-A", "\xc1", X(kAltA)},
      {"never a lead byte: Meta-z", "\xfa", X(kAltZ)},
      {"a lone continuation byte with no Alt code", "\x80", {}},
  }, false);
  // After the wait a lead byte on its own is taken as Meta. Once a continuation byte has followed,
  // it was a character: 0xE2 0x94 is two of three bytes and gives nothing, although 0xE2 alone
  // would be Alt/B.
  ExpectDecodes({
      {"a lone lead byte after the wait is Meta", "\xe1", X(kAltA)},
      {"a four-byte lead alone is Meta-q", "\xf1", X(kAltQ)},
      {"a character cut short is dropped", "\xe2\x94", {}},
  }, true);
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
  // Two characters may share one code: the page has a single glyph, 225, for sharp s and beta, so
  // both decode to it.
  ExpectDecodes({
      {"e acute", "é", {130}},
      {"pound", "£", {156}},
      {"one half", "½", {171}},
      {"u umlaut and sharp s", "üß", {129, 225}},
      {"beta for sharp s", "β", {225}},
      {"double line", "═", {205}},
  }, false);
}

// A compose key, AltGr or a dead key types them; the page has no glyph for most of them, and
// the one it has for the no-break space (255) no reader takes for a blank.
TEST(KeyDecoder, TypographicCharactersBecomePlainText) {
  ExpectDecodes({
      {"right single quote", "\u2019", {'\''}},
      {"left double quote", "\u201C", {'"'}},
      {"en dash", "\u2013", {'-'}},
      {"em dash", "\u2014", {'-', '-'}},
      {"ellipsis", "\u2026", {'.', '.', '.'}},
      {"no-break space", "\xc2\xa0", {' '}},
      {"between letters", "a\u2019b", {'a', '\'', 'b'}},
  }, false);
  // The dash is replaced and not lost, so there must be no beep. ExpectDecodes would not notice
  // one.
  EXPECT_EQ(DecodeAll("\u2014", false).beeps, 0);
}

TEST(KeyDecoder, CharacterTheCodePageLacksIsDroppedWithABeep) {
  // Characters of two, three and four bytes; the last is U+0085, a control character in UTF-8. The
  // 'x' after them shows that the whole character went, and the count of one that the beep is for
  // the character and not for its bytes.
  for (const char* missing : {"€", "日", "😀", "\xc2\x85"}) {
    const Decoded decoded = DecodeAll(std::string(missing) + "x", false);
    EXPECT_EQ(decoded.keys, Keys{'x'}) << missing;
    EXPECT_EQ(decoded.beeps, 1) << missing;
  }
}

TEST(KeyDecoder, SequencesThatAreNoKeysAreSwallowed) {
  // A sequence without a key must still be measured rightly, or its rest would be typed as text.
  // The X10 mouse report goes on for three bytes after its 'M', which would otherwise come out as
  // a blank and two exclamation marks. A control byte inside a sequence breaks it off and is a key
  // itself, hence the 1 of the last case.
  ExpectDecodes({
      {"bracketed paste markers", "\x1b[200~hi\x1b[201~", {'h', 'i'}},
      {"focus in and out", "\x1b[I\x1b[O", {}},
      {"SGR mouse report", "\x1b[<0;12;5M", {}},
      {"X10 mouse report", "\x1b[M !!", {}},
      {"unknown numbered key", "\x1b[99~", {}},
      {"unknown final", "\x1b[1;5u", {}},
      {"device attributes answer", "\x1b[?1;2c", {}},
      {"unknown SS3", "\x1bOz", {}},
      {"unknown Linux console key", "\x1b[[Z", {}},
      {"swallowing stops at the sequence's end", "\x1b[<0;1;1Mx", {'x'}},
      {"a sequence broken by a control byte", "\x1b[1\x01", {1}},
  }, false);
}

// The keyboard protocol's reports give the keys that the same key gives where the terminal
// sends the old forms (`before`, decoded after the Esc wait; empty where none exists). The
// reports are kitty's, Num Lock (128) and Caps Lock (64) among the modifiers as kitty sends them.
TEST(KeyDecoder, KeyboardProtocolReportsAreTheKeysOfTheOldForms) {
  struct ProtocolCase {
    const char* what;
    std::string report;
    std::string before;
    Keys expected;
  };
  // The number before the semicolon is the key's character code or kitty's number for it, the one
  // after it 1 plus the modifier bits. So 98;67 is 'b' with 1 + 2 + 64, Alt and Caps Lock, and
  // 27;133 is Esc with 1 + 4 + 128, Ctrl and Num Lock. The locks must be masked out before the
  // modifiers are compared, or Alt/B would fail as soon as Caps Lock is on.
  const ProtocolCase cases[] = {
      {"Esc", "\x1b[27u", "\x1b", {27}},
      {"Shift/Esc", "\x1b[27;2u", "\x1b", {27}},
      {"Ctrl/Esc with Num Lock", "\x1b[27;133u", "\x1b", {27}},
      {"Alt/Esc", "\x1b[27;3u", "\x1b\x1b", {27, 27}},
      {"Alt/B", "\x1b[98;3u", "\x1b" "b", X(kAltB)},
      {"Alt/Shift/B", "\x1b[98;4u", "\x1b" "B", X(kAltB)},
      {"Alt/B with Caps Lock", "\x1b[98;67u", "\x1b" "b", X(kAltB)},
      {"Alt/1 with Num Lock", "\x1b[49;131u", "\x1b" "1", X(kAlt1)},
      {"Alt/- and Alt/=", "\x1b[45;3u\x1b[61;3u", "\x1b-\x1b=", X(kAlt0 + 1) + X(kAltEquals)},
      {"Alt/, has no PC code: Esc and the comma", "\x1b[44;3u", "\x1b,", {27, ','}},
      {"Alt/Enter", "\x1b[13;3u", "\x1b\r", {27, 13}},
      {"Alt/Backspace", "\x1b[127;3u", "\x1b\x7f", {27, 8}},
      {"Ctrl/A", "\x1b[97;5u", "\x01", {1}},
      {"the control keys", "\x1b[98;5u\x1b[100;5u\x1b[103;5u\x1b[112;5u\x1b[116;5u\x1b[122;5u",
       "\x02\x04\x07\x10\x14\x1a", {2, 4, 7, 16, 20, 26}},
      {"Ctrl/C, Ctrl/S, Ctrl/Q", "\x1b[99;5u\x1b[115;5u\x1b[113;5u", "\x03\x13\x11", {3, 19, 17}},
      {"Ctrl/H, Ctrl/I, Ctrl/M", "\x1b[104;5u\x1b[105;5u\x1b[109;5u", "\x08\t\r", {8, 9, 13}},
      {"Ctrl/J is Enter, as LF is", "\x1b[106;5u", "\n", {13}},
      {"Ctrl/[", "\x1b[91;5u", "\x1b", {27}},
      {"Ctrl/Space", "\x1b[32;5u", std::string(1, '\0'), X(kCtrlAt)},
      {"Ctrl/Shift/A", "\x1b[97;6u", "\x01", {1}},
      {"Ctrl/Alt/A", "\x1b[97;7u", "\x1b\x01", {27, 1}},
      {"Shift/Enter and Ctrl/Enter", "\x1b[13;2u\x1b[13;5u", "\r\r", {13, 13}},
      {"Ctrl/Backspace", "\x1b[127;5u", "\x08", {8}},
      {"Shift/Tab", "\x1b[9;2u", "\x1b[Z", X(kShiftTab)},
      {"Ctrl/Tab", "\x1b[9;5u", "", X(kCtrlTab)},
      {"Alt/Tab", "\x1b[9;3u", "", X(kAltTab)},
      {"keypad Enter with Num Lock", "\x1b[57414;129u", "\r", {13}},
      {"keypad digits and signs", "\x1b[57399u\x1b[57408u\x1b[57413u\x1b[57409u", "09+.",
       {'0', '9', '+', '.'}},
      {"keypad Left, Home, PgDn, Del", "\x1b[57417u\x1b[57423u\x1b[57422u\x1b[57426u",
       "\x1b[D\x1b[H\x1b[6~\x1b[3~", X(kLeft) + X(kHome) + X(kPgDn) + X(kDel)},
      {"keypad Ctrl/Up", "\x1b[57419;5u", "\x1b[1;5A", X(kCtrlUp)},
      {"Alt with another character: the character", "\x1b[233;3u", "", {0x82}},
      {"F13 and Caps Lock alone are no PC keys", "\x1b[57376u\x1b[57358u", "", {}},
      {"arrows with Num Lock", "\x1b[1;133A\x1b[1;130D", "\x1b[1;5A\x1b[1;2D", X(kCtrlUp) + X(kLeft)},
      {"F-keys with Num Lock", "\x1b[1;131P\x1b[15;130~\x1b[5;133~", "\x1b[1;3P\x1b[15;2~\x1b[5;5~",
       X(kAltF1) + X(kShiftF1 + 4) + X(kCtrlPgUp)},
      {"kitty's F1..F4 and F5", "\x1b[P\x1b[Q\x1b[R\x1b[S\x1b[15~", "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~",
       X(kF1) + X(kF2) + X(kF3) + X(kF4) + X(kF5)},
  };
  for (const ProtocolCase& c : cases) {
    // A report is complete in itself, so even Esc is known without a wait. That is why this side
    // runs with `stalled` false and the old form, where a lone Esc is ambiguous, with true.
    const Decoded decoded = DecodeAll(c.report, false);
    EXPECT_FALSE(decoded.needMore) << c.what;
    EXPECT_EQ(decoded.keys, c.expected) << c.what;
    if (!c.before.empty()) {
      EXPECT_EQ(DecodeAll(c.before, true).keys, c.expected) << c.what << ", the old form";
    }
  }
}

// The answers to the keyboard question, however long, are told apart from keys.
TEST(KeyDecoder, TheKeyboardQuestionsAnswersAreAnswers) {
  using Answer = KeyDecoding::Answer;
  const struct {
    std::string bytes;
    Answer answer;
  } cases[] = {
      {"\x1b[?0u", Answer::kKeyboardFlags},
      {"\x1b[?1u", Answer::kKeyboardFlags},
      {"\x1b[?62;c", Answer::kDeviceAttributes},                         // kitty
      {"\x1b[?1;2c", Answer::kDeviceAttributes},                         // tmux
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", Answer::kDeviceAttributes},  // xterm
      {"\x1b[>1;4000;29c", Answer::kNone},  // the secondary attributes, not asked for
      {"\x1b[<0;3;4M", Answer::kNone},       // a mouse report
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> input(c.bytes.begin(), c.bytes.end());
    const KeyDecoding d = DecodeKey(input, false);
    // One call must take the whole answer. xterm's is 35 bytes, more than the 32 of the longest
    // key sequence tested below, so an answer must not be cut by the rule for over-long sequences.
    EXPECT_EQ(d.consumed, input.size()) << testing::PrintToString(c.bytes);
    EXPECT_EQ(d.answer, c.answer) << testing::PrintToString(c.bytes);
    // An answer has an outcome of its own, so that the reader can tell it from a sequence that is
    // merely thrown away.
    EXPECT_EQ(d.outcome, c.answer == Answer::kNone ? KeyDecoding::Outcome::kSkipped
                                                   : KeyDecoding::Outcome::kAnswer)
        << testing::PrintToString(c.bytes);
  }
}

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Longer than the decoder waits for: swallowed whole, never typed, whatever its final byte.
TEST(KeyDecoder, OverLongSequencesAreSwallowedWhole) {
  // 42 bytes: Esc, '[' and twenty pairs. With a final 'A' a shorter sequence of this shape would
  // be an Up key; here it must give nothing, and the letter after the final byte must still be
  // typed. The last case is the other side of the limit: 2 + 28 + 2 = 32 bytes with the final byte
  // included, and the leading zeros leave the parameter at 1, so it is Up.
  const std::string twenty = "\x1b[" + Repeated("1;", 20);
  ExpectDecodes({
      {"twenty parameters and a key's final", twenty + "A" + "x", {'x'}},
      {"an over-long unknown sequence", twenty + "u" + "y", {'y'}},
      {"an over-long SS3 sequence", "\x1bO" + Repeated("5", 40) + "P" + "z", {'z'}},
      {"an over-long rxvt Alt sequence", "\x1b\x1b[" + Repeated("1", 40) + "~" + "w", {'w'}},
      {"just within the length is still a key", "\x1b[" + Repeated("0", 28) + "1A", X(kUp)},
  }, false);
}

TEST(KeyDecoder, AnOverLongSequenceNotEndedYetIsTakenAndMarkedUnfinished) {
  // None of these has its final byte. The first is just 32 bytes long, the length that the test
  // above still accepts when a final byte closes it.
  for (const std::string& started : {"\x1b[" + Repeated("1;", 15), "\x1bO" + Repeated("9", 40),
                                     "\x1b[?" + Repeated("12;", 20)}) {
    const std::vector<std::uint8_t> input(started.begin(), started.end());
    // The result must not depend on the wait: a sequence this long is taken at once instead of
    // asking for more, so the bytes held back cannot grow without end.
    for (bool stalled : {false, true}) {
      const KeyDecoding d = DecodeKey(input, stalled);
      EXPECT_EQ(d.outcome, KeyDecoding::Outcome::kSkipped) << testing::PrintToString(started);
      EXPECT_EQ(d.consumed, input.size()) << testing::PrintToString(started);
      // Tells the caller that the rest of the sequence is still to come and must be swallowed too;
      // without the mark, its parameters would be typed as digits and semicolons.
      EXPECT_TRUE(d.unfinished) << testing::PrintToString(started);
    }
  }
  // Skipped as well, being an unknown key, but closed by its '~', so nothing of it can follow.
  const std::vector<std::uint8_t> shortOne = {0x1b, '[', '9', '9', '~'};
  EXPECT_FALSE(DecodeKey(shortOne, false).unfinished);
}

TEST(KeyDecoder, TheTailOfAnUnfinishedSequenceEndsAtItsFinalByte) {
  // `length` counts the bytes that belong to the tail, its final byte included. `ended` can be
  // true without a final byte, when the next byte cannot be part of a sequence; that byte is then
  // left out of the length and stays to be decoded, as the Esc in "12\x1b[A" after a length of 2.
  struct Case {
    std::string bytes;
    std::size_t length;
    bool ended;
  } cases[] = {
      {"1;1;1", 5, false},    // still going on
      {"1;1Ax", 4, true},     // the final byte is the tail's
      {";;~", 3, true},
      {"99$9", 3, true},      // '$' ends a sequence, as rxvt's Shift keys do
      {"12\x1b[A", 2, true},  // an Esc starts the next key, which is not the tail's
      {"1\r", 1, true},       // so does a control byte
      {"1\xc3\xa9", 1, true},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> input(c.bytes.begin(), c.bytes.end());
    const SequenceTail tail = MeasureSequenceTail(input);
    EXPECT_EQ(tail.length, c.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(tail.ended, c.ended) << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, EscapeAfterTheWait) {
  // How far a sequence had come decides what is left of it. Esc and '[' alone may have been typed,
  // so both are given as keys; once a parameter has arrived it was surely a sequence, and the
  // piece is dropped.
  ExpectDecodes({
      {"a lone Esc is Esc", "\x1b", {27}},
      {"two Escs", "\x1b\x1b", {27, 27}},
      {"Esc then [", "\x1b[", {27, '['}},
      {"Esc then O is Alt/O", "\x1bO", X(kAltO)},
      {"Esc Esc then [", "\x1b\x1b[", {27, 27, '['}},
      {"a sequence cut short is dropped", "\x1b[1;", {}},
      {"rxvt Alt sequence cut short is dropped", "\x1b\x1b[11", {}},
  }, true);
}

TEST(KeyDecoder, StartedSequencesNeedMore) {
  // Several of these are the beginnings that EscapeAfterTheWait settles, here before the wait is
  // over. "\x1b[M!" has one of the three bytes that follow a mouse report's 'M', and
  // "\xf0\x9f\x98" three bytes of a four-byte character.
  for (const char* started : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1bO5",
                              "\x1b\x1b", "\x1b\x1b[", "\x1b\x1b[11", "\x1b[[", "\x1b[M!",
                              "\x1b[<0;1", "\xc3", "\xe2\x94", "\xf0\x9f\x98"}) {
    const Decoded decoded = DecodeAll(started, false);
    EXPECT_TRUE(decoded.needMore) << testing::PrintToString(std::string(started));
    // Nothing may be given out early: an Esc delivered now could not be taken back when the rest
    // of an arrow key arrives.
    EXPECT_TRUE(decoded.keys.empty()) << testing::PrintToString(std::string(started));
  }
}

// Whatever arrives, the read loop must progress: every decoding takes at least one byte and
// no more than there are, and after the wait nothing needs more.
TEST(KeyDecoder, EveryInputMakesProgress) {
  // Tries all pairs of bytes after each prefix, so that the pair falls at the start, after an Esc,
  // inside a sequence and inside a UTF-8 character.
  for (const std::string prefix : {"", "\x1b", "\x1b[", "\x1bO", "\x1b\x1b[", "\x1b[1;", "\xe2"}) {
    for (int first = 0; first < 256; ++first) {
      for (int second = 0; second < 256; ++second) {
        std::string bytes = prefix;
        // Appended one at a time because either byte may be 0, which would end a C string.
        bytes += static_cast<char>(first);
        bytes += static_cast<char>(second);
        const std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
        for (bool stalled : {false, true}) {
          const KeyDecoding d = DecodeKey(input, stalled);
          if (d.outcome == KeyDecoding::Outcome::kNeedMore) {
            // Waiting is allowed while more may come, and the consumed count then means nothing to
            // the loop. The checks are ASSERTs so that a fault stops at the first input that shows
            // it instead of being reported for thousands.
            ASSERT_FALSE(stalled) << testing::PrintToString(bytes);
            continue;
          }
          ASSERT_GE(d.consumed, 1u) << testing::PrintToString(bytes);
          ASSERT_LE(d.consumed, input.size()) << testing::PrintToString(bytes);
        }
      }
    }
  }
}

}  // namespace
}  // namespace scrivo
