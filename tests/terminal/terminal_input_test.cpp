/*
 * Feeds scripted chunks of terminal bytes through a ScriptedSource to TerminalInput and checks
 * what comes out as DOS key bytes: one byte for a plain key, or 0 and then a scan code for an
 * extended one. An entry of kGap in a script is a pause in which nothing arrives, which is what
 * settles an unfinished sequence. Next takes a byte and Ready looks ahead without taking one.
 * Passing true to either lets pastes through, and TakePaste must then follow the paste's scan code
 * to fetch its text. Answers to the keyboard question travel in the same stream and are filtered
 * out on the way to the next key.
 */
#include "platform/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <chrono>

#include <string>
#include <vector>

#include "platform/dos_keys.h"
#include "scripted_source.h"

namespace scrivo {
namespace {

using testing::kGap;
using testing::ScriptedSource;

constexpr int kEscapeWait = 25;

struct ReadCase {
  const char* what;
  std::vector<std::string> script;
  std::vector<int> expected;  // the ReadKey bytes
};

// A sequence cut off by a pause is dropped at once, so the x behind it is a key. One that has
// outgrown the limit is instead swallowed across pauses until its final byte or a new Esc. The
// rxvt cases end in $, which is not a final byte in standard sequences; if it were not accepted as
// one here, the z behind it would be lost.
TEST(TerminalInput, ReadLoopWaitsForSequencesToComplete) {
  // A byte above 127 may start a UTF-8 character or be a key with the Meta bit. 0xC3 0xA9 is é,
  // 130 in the DOS code page; 0xE1 followed by a pause is 0xE1 - 0x80 = 0x61, the letter a, so it
  // gives Alt/A: 0, 30.
  const ReadCase cases[] = {
      {"a lone Esc after the wait", {"\x1b", kGap}, {27}},
      {"Esc, a pause, then a letter", {"\x1b", kGap, "a"}, {27, 'a'}},
      {"Esc and a letter together are Alt", {"\x1b" "a"}, {0, 30}},
      {"a letter within the wait still makes Alt", {"\x1b", "a"}, {0, 30}},
      {"a sequence arriving in pieces", {"\x1b[", "1;5", "P"}, {0, 94}},
      {"a UTF-8 character arriving in pieces", {"\xc3", "\xa9"}, {130}},
      {"a Meta byte alone", {"\xe1", kGap}, {0, 30}},
      {"Esc O alone is Alt/O", {"\x1bO", kGap}, {0, 24}},
      {"two Escs", {"\x1b\x1b", kGap}, {27, 27}},
      {"a cut-off sequence is dropped, the next key is not", {"\x1b[1;", kGap, "x"}, {'x'}},
      {"several keys in one read", {"ab\x1bOP"}, {'a', 'b', 0, 59}},
      {"a key after a started sequence", {"a\x1b", kGap}, {'a', 27}},
      {"an over-long sequence in pieces is swallowed up to its final byte",
       {"\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;", "1;1;1;1;1;", "A", "x"}, {'x'}},
      {"an over-long sequence read whole", {"\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;Ax"},
       {'x'}},
      {"an over-long sequence ended by the next key's Esc",
       {"\x1b[11111111111111111111111111111111111111", "\x1b[A"}, {0, 72}},
      {"an over-long sequence ending in rxvt's $ in pieces", {"\x1b[" + std::string(31, '9'), "$", "z"},
       {'z'}},
      {"an over-long sequence ending in rxvt's $ read whole", {"\x1b[" + std::string(31, '9') + "$z"},
       {'z'}},
      {"an over-long sequence goes on after a pause",
       {"\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;", kGap, "1;1;5~", "y"}, {'y'}},
  };
  for (const ReadCase& c : cases) {
    ScriptedSource source(c.script);
    TerminalInput input(source, kEscapeWait, nullptr);
    std::vector<int> keys;
    // An extended key needs two calls, one for the 0 and one for the scan code, so the number of
    // expected bytes is the number of calls.
    for (std::size_t i = 0; i < c.expected.size(); ++i) keys.push_back(input.Next());
    EXPECT_EQ(keys, c.expected) << c.what;
    // Catches a script that decodes to more keys than the case lists, which the comparison above
    // cannot see.
    EXPECT_FALSE(input.Ready()) << c.what << ": keys left over";
  }
}

// The answers to the keyboard question come among the keys and are no keys; the protocol is
// turned on once, only when the flags' answer comes before the device attributes'.
TEST(TerminalInput, TheKeyboardAnswersTurnTheProtocolOnOnlyInTheirOrder) {
  const struct {
    const char* what;
    std::vector<std::string> script;
    std::vector<int> expected;
    int turnedOn;
  } cases[] = {
      {"kitty: the flags, then the attributes", {"\x1b[?0u\x1b[?62;c", "a"}, {'a'}, 1},
      {"answers in pieces among keys", {"a\x1b[?", "0u", "b\x1b[?62", ";c", "\x1b[27u"},
       {'a', 'b', 27}, 1},
      {"xterm: the attributes only", {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", "a"}, {'a'}, 0},
      {"the flags after the attributes are too late", {"\x1b[?1;2c\x1b[?0u", "a"}, {'a'}, 0},
      {"a second flags' answer asks for nothing more", {"\x1b[?0u\x1b[?1u\x1b[?62;c", "a"},
       {'a'}, 1},
  };
  for (const auto& c : cases) {
    ScriptedSource source(c.script);
    TerminalInput input(source, kEscapeWait, nullptr);
    int turnedOn = 0;
    // Has to come before the first Next, because the first chunk may already hold the answers.
    input.AwaitKeyboardAnswer([&turnedOn] { ++turnedOn; });
    std::vector<int> keys;
    for (std::size_t i = 0; i < c.expected.size(); ++i) keys.push_back(input.Next());
    EXPECT_EQ(keys, c.expected) << c.what;
    EXPECT_EQ(turnedOn, c.turnedOn) << c.what;
  }
}

// Ending at once, the program reads the answers still due so that they never reach the
// shell: up to the device attributes' answer, and nothing after it nor after the deadline.
TEST(TerminalInput, TheAnswersStillDueAtTheEndAreReadAndNothingMore) {
  // Far enough off that the answer or the pause, not the deadline, ends the reading.
  const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  const struct {
    const char* what;
    std::vector<std::string> script;
    // The last case takes the present moment, which has been reached by the time of the call, so
    // even an answer that is waiting stays unread.
    std::chrono::steady_clock::time_point deadline;
    // Script entries not yet read: kitty's case has three, the two answers are taken and "shell"
    // remains.
    std::size_t chunksLeft;
  } cases[] = {
      {"kitty's two answers", {"\x1b[?0u", "\x1b[?62;c", "shell"}, later, 1},
      {"xterm's one answer in pieces", {"\x1b[?64;1;2", "c", "shell"}, later, 1},
      {"a terminal that answers nothing", {kGap, "shell"}, later, 1},
      {"the deadline passed", {"\x1b[?62;c"}, std::chrono::steady_clock::now(), 1},
  };
  for (const auto& c : cases) {
    ScriptedSource source(c.script);
    TerminalInput input(source, kEscapeWait, nullptr);
    input.AwaitKeyboardAnswer([] {});
    input.DropAnswersStillDue(c.deadline);
    EXPECT_EQ(source.chunksLeft(), c.chunksLeft) << c.what;
  }
  // Once the answer has come while keys were read, the end reads nothing more.
  ScriptedSource source({"\x1b[?1;2ca", "shell"});
  // The attributes' answer and the a share one chunk, so fetching the key also settles the
  // question.
  TerminalInput input(source, kEscapeWait, nullptr);
  EXPECT_EQ(input.Next(), 'a');
  input.DropAnswersStillDue(later);
  EXPECT_EQ(source.chunksLeft(), 1u);
}

TEST(TerminalInput, ReadyConsumesNothing) {
  ScriptedSource source({"a"});
  TerminalInput input(source, kEscapeWait, nullptr);
  EXPECT_TRUE(input.Ready());
  EXPECT_TRUE(input.Ready());
  EXPECT_EQ(input.Next(), 'a');
  EXPECT_FALSE(input.Ready());
}

// F1 is 0, 59. Ready must stay true between the two bytes, or a caller that has read the 0 could
// not tell that a scan code follows.
TEST(TerminalInput, ReadyWhileTheScanCodeWaits) {
  ScriptedSource source({"\x1bOP"});
  TerminalInput input(source, kEscapeWait, nullptr);
  EXPECT_EQ(input.Next(), 0);
  EXPECT_TRUE(input.Ready());
  EXPECT_EQ(input.Next(), 59);
  EXPECT_FALSE(input.Ready());
}

// An Esc may be the start of a sequence, so Ready can report it as a key only after the wait has
// run out.
TEST(TerminalInput, ReadyGivesALoneEscItsWait) {
  ScriptedSource source({"\x1b", kGap});
  TerminalInput input(source, kEscapeWait, nullptr);
  EXPECT_TRUE(input.Ready());
  EXPECT_EQ(input.Next(), 27);
}

TEST(TerminalInput, NoEscWaitAtAll) {
  ScriptedSource source({"\x1b", kGap});
  TerminalInput input(source, 0, nullptr);
  EXPECT_EQ(input.Next(), 27);
}

// The euro sign has no place in the DOS code page: it yields no key bytes, and Next goes on to the
// x.
TEST(TerminalInput, UnmappableCharacterRingsTheBell) {
  ScriptedSource source({"€x"});
  int bells = 0;
  TerminalInput input(source, kEscapeWait, [&bells] { ++bells; });
  EXPECT_EQ(input.Next(), 'x');
  EXPECT_EQ(bells, 1);
}


// What the readers that take pastes read: each key's ReadKey bytes as numbers, each paste as
// the text it typed between "[" and "]".
std::string ReadWithPastes(TerminalInput& input, std::size_t count) {
  std::string read;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t key = input.Next(true);
    // A 0 with more input behind it opens an extended key; the scan code tells whether it is a
    // real key or announces a paste.
    if (key == 0 && input.Ready(true)) {
      const std::uint8_t scanCode = input.Next(true);
      if (scanCode == scan::kPasted) {
        const PastedText pasted = input.TakePaste();
        read += "[" + pasted.text + "]";
        continue;
      }
      read += "<" + std::to_string(scanCode) + ">";
      continue;
    }
    read += static_cast<char>(key);
  }
  return read;
}

TEST(TerminalInput, AMarkedPasteComesWholeAsText) {
  struct PasteCase {
    const char* what;
    std::vector<std::string> script;
    // Counts a key or a whole paste as one, even where it takes two bytes: "a[b`c]d" is three.
    std::size_t inputs;
    std::string expected;
  };
  // Pasted text is converted as well as unwrapped: "\r\n" becomes a single "\r", é becomes 0x82
  // and the long dash becomes "--".
  const PasteCase cases[] = {
      {"a paste between keys", {"a\x1b[200~b`c\x1b[201~d"}, 3, "a[b`c]d"},
      {"a paste in pieces, its marks cut", {"\x1b[20", "0~one\r\n", "two\x1b[2", "01~"}, 1,
       "[one\rtwo]"},
      {"control bytes and their sequences in it are dropped",
       {"\x1b[200~a\x02\x1b[31mb\x1b[201~"}, 1, "[ab]"},
      {"a paste that never ends stops at the pause", {"\x1b[200~half", kGap, "x"}, 2, "[half]x"},
      {"a key ends a paste whose end never came", {"\x1b[200~half\x1b[A"}, 2, "[half]<72>"},
      {"an Esc alone ends it too", {"\x1b[200~half\x1b", kGap}, 2, "[half]\x1b"},
      {"an end mark with no paste is no key", {"\x1b[201~z"}, 1, "z"},
      {"an empty paste", {"\x1b[200~\x1b[201~"}, 1, "[]"},
      {"two pastes", {"\x1b[200~1\x1b[201~\x1b[200~2\x1b[201~"}, 2, "[1][2]"},
      {"UTF-8 in it", {"\x1b[200~caf\xc3\xa9 \xe2\x80\x94\x1b[201~"}, 1, "[caf\x82 --]"},
  };
  for (const PasteCase& c : cases) {
    ScriptedSource source(c.script);
    TerminalInput input(source, kEscapeWait, nullptr);
    EXPECT_EQ(ReadWithPastes(input, c.inputs), c.expected) << c.what;
    EXPECT_FALSE(input.Ready(true)) << c.what << ": input left over";
  }
}

TEST(TerminalInput, ReadersThatTakeNoPastesNeverSeeOne) {
  ScriptedSource source({"a\x1b[200~yes\x1b[201~\x1b[200~y\x1b[201~b\x1b[200~n\x1b[201~"});
  TerminalInput input(source, kEscapeWait, nullptr);
  EXPECT_EQ(input.Next(), 'a');
  EXPECT_EQ(input.Next(), 'b');
  EXPECT_FALSE(input.Ready()) << "a paste waiting is no key";

  // What comes behind a dropped paste is decoded as it would be without it.
  ScriptedSource behind({"\x1b[200~p\x1b[201~\xcf", kGap});
  // 0xCF is O with the Meta bit (0x4F + 0x80) but could also start a UTF-8 character, so it
  // becomes Alt/O only after a wait of its own.
  TerminalInput afterPaste(behind, kEscapeWait, nullptr);
  EXPECT_TRUE(afterPaste.Ready()) << "the byte behind the paste was not given its wait";
  EXPECT_EQ(afterPaste.Next(), 0);
  EXPECT_EQ(afterPaste.Next(), scan::kAltO);
}

TEST(TerminalInput, ATerminalInAnotherLocaleSendsPastesAsBytes) {
  ScriptedSource source({"\x1b[200~caf\xe9\x82\x1b[201~"});
  // With kBytes the text keeps 0xE9 and 0x82 as they came, where the UTF-8 case above turns two
  // bytes into one.
  TerminalInput input(source, kEscapeWait, nullptr, PasteReading{1000, PasteEncoding::kBytes});
  EXPECT_EQ(ReadWithPastes(input, 1), "[caf\xe9\x82]");
}

}  // namespace
}  // namespace scrivo
