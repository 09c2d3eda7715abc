// Random keys from both dispatch tables, with random answers to whatever popup opens, on
// documents from empty to full. After every turn of the main loop the state and the screen
// keep their rules. A command may read only so many keys from its popups before its run ends
// there, and a watchdog ends the test when one turn takes too long, so a command that loops
// without reading a key fails instead of hanging. SCRIVO_SOAK=long runs the long form;
// SCRIVO_SOAK_TRACE=n prints every turn of run n.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "../editor/editing_run.h"
#include "../support/soak_length.h"
#include "app/key_dispatch.h"

namespace scrivo {
namespace {

using testing::EditorRun;

constexpr int kTurnsPerRun = 1500;
// The keys one command may read from its popups before the run ends there.
constexpr int kAnswersPerTurn = 120;
constexpr auto kLongestTurn = std::chrono::seconds(20);

// Ends the process when no turn has ended for kLongestTurn, saying where it stood.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void TurnEnded(int run, long turn) {
    run_ = run;
    turn_ = turn;
    ++ticks_;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    long seen = -1;
    while (!stopping_) {
      if (wake_.wait_for(lock, kLongestTurn, [this] { return stopping_; })) return;
      const long now = ticks_;
      if (now == seen) {
        std::fprintf(stderr, "a key took longer than %lld s: run %d, after turn %ld\n",
                     static_cast<long long>(kLongestTurn.count()), run_.load(), turn_.load());
        std::abort();
      }
      seen = now;
    }
  }

  std::atomic<int> run_{0};
  std::atomic<long> turn_{0};
  std::atomic<long> ticks_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

// Typed text holds no dot, slash, backslash or colon: a name typed into Ctrl/P, F2, F3 or
// Ctrl/G then lies inside the test's folder, so no run writes or wanders outside it.
bool TypedSafely(int c) {
  return c >= ' ' && c < 0x7F && c != '.' && c != '/' && c != '\\' && c != ':';
}

class KeyMaker {
 public:
  explicit KeyMaker(std::uint32_t seed) : random_(seed) {
    for (const KeyBinding& binding : ExtendedKeyBindings()) extended_.push_back(binding.code);
    for (const KeyBinding& binding : ControlKeyBindings()) control_.push_back(binding.code);
    for (int c = ' '; c < 0x7F; ++c) {
      if (TypedSafely(c)) printable_.push_back(static_cast<std::uint8_t>(c));
    }
  }

  // The key one turn of the main loop starts with.
  KeyScript Turn() {
    KeyScript keys;
    const int kind = Below(100);
    if (kind < 38) {
      keys.Char(Printable());
    } else if (kind < 43) {
      keys.Char(static_cast<std::uint8_t>(0x80 + Below(0x80)));
    } else if (kind < 46) {
      keys.Char(static_cast<std::uint8_t>(1 + Below(31)));  // any control byte, bound or not
    } else if (kind < 62) {
      keys.Char(Pick(control_));
    } else if (kind < 98) {
      std::uint8_t code = Pick(extended_);
      // Quit ends the run; a tenth of its share is enough.
      if (code == scan::kF10 && Below(10) != 0) code = scan::kCtrlPgUp;
      keys.Key(code);
    } else {
      keys.Key(static_cast<std::uint8_t>(Below(256)));  // a scan code no table knows
    }
    return keys;
  }

  // A key for a popup that the command opened: an answer, a move, a letter of a name.
  KeyScript Answer() {
    static constexpr std::uint8_t kAnswers[] = {'y', 'n', 'Y', 'N', 27, 27, 27, 13, 13, 13,
                                                'a', 'b', 'A', 'B', '1', '2', '3', '*', ' ', 8};
    static const std::vector<std::uint8_t> kMoves = {
        scan::kUp,   scan::kDown, scan::kLeft, scan::kRight, scan::kPgUp, scan::kPgDn,
        scan::kHome, scan::kEnd,  scan::kF1,   scan::kF2,    scan::kF3,   scan::kF10};
    KeyScript keys;
    const int kind = Below(10);
    if (kind < 7) {
      keys.Char(kAnswers[Below(static_cast<int>(std::size(kAnswers)))]);
    } else if (kind < 9) {
      keys.Key(Pick(kMoves));
    } else {
      keys.Char(Printable());
    }
    return keys;
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  std::uint8_t Pick(const std::vector<std::uint8_t>& codes) {
    return codes[static_cast<std::size_t>(Below(static_cast<int>(codes.size())))];
  }
  std::uint8_t Printable() { return Pick(printable_); }

  std::mt19937 random_;
  std::vector<std::uint8_t> extended_, control_, printable_;
};

// The documents the runs start on, from none at all to the full table of full lines.
std::string StartDocument(int kind) {
  std::string file;
  switch (kind) {
    case 1:
      for (int n = 1; n <= 5; ++n) file += "a few short words " + std::to_string(n) + "\r\n";
      break;
    case 2:  // every line as long as the window, the table full
      for (int n = 1; n <= 497; ++n) file += std::string(62, static_cast<char>('a' + n % 26)) + "\r\n";
      break;
    case 3:
      for (int n = 1; n <= 497; ++n) {
        file += n % 7 == 0 ? std::string() : "words on line " + std::to_string(n);
        file += "\r\n";
      }
      break;
    case 4:  // every byte but the line ends
      for (int n = 0; n < 60; ++n) {
        for (int c = 0; c < 60; ++c) {
          const int byte = (n * 60 + c) % 256;
          file += static_cast<char>(byte == '\r' || byte == '\n' ? 'x' : byte);
        }
        file += "\r\n";
      }
      break;
    default: break;
  }
  return file;
}

::testing::AssertionResult Fails(const std::string& what) {
  return ::testing::AssertionFailure() << what;
}

// The rules that hold between any two commands.
::testing::AssertionResult Consistent(EditorRun& run, int baseDepth) {
  const EditorState& s = run.state;
  const Document& d = s.document;
  if (s.toolkit.windowDepth() != baseDepth) {
    return Fails("window depth " + std::to_string(s.toolkit.windowDepth()) + " after a command");
  }
  if (d.currentLine < 1 || d.currentLine > kLastEditableLine || d.lastLine < d.currentLine ||
      d.lastLine > kDocumentLines) {
    return Fails("line " + std::to_string(d.currentLine) + " of " + std::to_string(d.lastLine));
  }
  if (s.cursorRow < 1 || s.cursorRow > s.geometry.textHeight || s.cursorColumn < 1 ||
      s.cursorColumn > kLineLength) {
    return Fails("cursor row " + std::to_string(s.cursorRow) + " column " +
                 std::to_string(s.cursorColumn));
  }
  const BlockMarks& b = s.document.block;
  // The marks are line numbers of the table: they may lie below lastLine (Reset keeps them).
  if (b.blockBegin < 0 || b.blockBegin > kDocumentLines || b.blockEnd < 0 ||
      b.blockEnd > kDocumentLines ||
      (b.blockEnd != 0 && (b.blockBegin == 0 || b.blockBegin > b.blockEnd))) {
    return Fails("block " + std::to_string(b.blockBegin) + ".." + std::to_string(b.blockEnd) +
                 " with " + std::to_string(d.lastLine) + " lines");
  }
  for (int n = 1; n <= kDocumentLines; ++n) {
    if (d.line(n).size() > static_cast<std::size_t>(kLineLength)) {
      return Fails("line " + std::to_string(n) + " is longer than a line can be");
    }
  }
  const std::string shown = testing::TextRow(run, s.cursorRow);
  const std::string wanted =
      testing::Padded(LineShown(s.document, d.currentLine)
                          .substr(0, static_cast<std::size_t>(s.geometry.textWidth)),
                      s.geometry.textWidth);
  if (shown != wanted) {
    return Fails("row " + std::to_string(s.cursorRow) + " shows \"" + shown + "\" for line " +
                 std::to_string(d.currentLine) + " \"" + wanted + "\"");
  }
  const std::string folder = run.state.files.posixCurrentDirectory();
  if (folder.rfind(run.folder.path(), 0) != 0) return Fails("the current folder is " + folder);
  return ::testing::AssertionSuccess();
}

struct SoakCount {
  long turns = 0;
  long keys = 0;  // key bytes read, an extended key being two
  int runs = 0, quits = 0, scriptsEnded = 0;
};

std::string StateText(const EditorState& s) {
  return " -> line " + std::to_string(s.document.currentLine) + "/" +
         std::to_string(s.document.lastLine) + " block " +
         std::to_string(s.document.block.blockBegin) + ".." +
         std::to_string(s.document.block.blockEnd) + "\n";
}

// One run: a start-up on the document `kind`, then turns until Quit, a command reading more
// than kAnswersPerTurn keys, or kTurnsPerRun. False when a rule broke.
bool SoakRun(int run, int kind, KeyMaker& maker, Watchdog& watchdog, SoakCount& count) {
  const bool withFile = kind != 0;
  EditorRun editor(withFile ? std::vector<std::string>{"\"DOC.SCV\""} : std::vector<std::string>{},
                   {{"PATH", SCVSORT_FOLDER}});
  if (withFile) editor.folder.Write("DOC.SCV", StartDocument(kind));
  editor.folder.Write("scspell.DIC", "a\r\nfew\r\nline\r\non\r\nshort\r\nwords\r\n");
  editor.folder.MakeFolder("ab");
  editor.folder.Write("ab/OTHER.SCV", "another file\r\n");
  ++count.runs;
  const char* trace = std::getenv("SCRIVO_SOAK_TRACE");
  const bool traced = trace != nullptr && std::atoi(trace) == run;
  std::deque<std::string> recent;  // the last turns, to say what led to a fault
  auto history = [&recent] {
    std::string turns;
    for (const std::string& turn : recent) turns += turn;
    return turns;
  };
  std::string text;  // the keys of this turn
  int answers = 0;
  long given = 0;
  auto note = [&text, &given](const KeyScript& keys) {
    for (std::uint8_t byte : keys.bytes()) text += std::to_string(byte) + ",";
    given += static_cast<long>(keys.bytes().size());
    return keys;
  };
  editor.machine.SetRefill([&] {
    return ++answers > kAnswersPerTurn ? KeyScript() : note(maker.Answer());
  });
  try {
    answers = kAnswersPerTurn - 10;  // the start-up may wait for a key or two
    RunStartup(editor.state);
    const int baseDepth = editor.state.toolkit.windowDepth();
    for (int turn = 0; turn < kTurnsPerRun; ++turn) {
      text.clear();
      answers = 0;
      given = 0;
      const long before = static_cast<long>(editor.machine.KeysLeft());
      editor.machine.AddKeys(note(maker.Turn()));
      recent.push_back(text + " (unfinished)\n");
      if (recent.size() > 12) recent.pop_front();
      MainLoopTurn(editor.state);
      count.keys += before + given - static_cast<long>(editor.machine.KeysLeft());
      ++count.turns;
      watchdog.TurnEnded(run, count.turns);
      recent.back() = text + StateText(editor.state);
      if (traced) std::fprintf(stderr, "turn %d: %s", turn, recent.back().c_str());
      if (editor.state.quitRequested) {
        ++count.quits;
        RunEndSequence(editor.state);
        return true;
      }
      const auto rules = Consistent(editor, baseDepth);
      if (!rules) {
        ADD_FAILURE() << "run " << run << " (document " << kind << ") turn " << turn << ": "
                      << rules.message() << "\nlast turns (key bytes -> state):\n" << history();
        return false;
      }
    }
  } catch (const ScriptEnded&) {
    ++count.scriptsEnded;  // a command read more keys than a turn may give it
  } catch (const std::exception& failure) {
    ADD_FAILURE() << "run " << run << " (document " << kind << ") ended with: " << failure.what()
                  << "\nlast turns (key bytes -> state):\n" << history();
    return false;
  }
  return true;
}

TEST(EveryKeySoak, EveryCommandLeavesTheStateAndTheScreenTrue) {
  const long wantedTurns = testing::SoakSize(15000, 220000);
  KeyMaker maker(20261223);
  Watchdog watchdog;
  SoakCount count;
  int faults = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; count.turns < wantedTurns && faults < 5; ++run) {
    if (!SoakRun(run, run % 5, maker, watchdog, count)) ++faults;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld turns (%ld key bytes read) in %d runs: %d quit, %d ended inside a command "
              "that read %d keys; %.1f s\n",
              count.turns, count.keys, count.runs, count.quits, count.scriptsEnded,
              kAnswersPerTurn, seconds);
  EXPECT_GE(count.turns, wantedTurns);
}

}  // namespace
}  // namespace scrivo
