// Files nobody should ever have to open, opened anyway: as the start-up file and by F3, each
// with what the user is told or shown; and settings files with out-of-range numbers, missing
// records and noise. None of them crashes the program, hangs it or breaks the editing screen.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::GetNamed;
using testing::SettingsFile;
using testing::StartWith;

// Whatever opens on top of the editing screen is read off the screen and closed with ESC, or
// answered Y when it asks whether the document may be replaced, so every popup is seen.
class PopupAnswers {
 public:
  explicit PopupAnswers(EditorRun& run) : run_(run) {
    run.machine.SetRefill([this] { return Answer(); });
  }
  ~PopupAnswers() { run_.machine.SetRefill(nullptr); }
  PopupAnswers(const PopupAnswers&) = delete;
  PopupAnswers& operator=(const PopupAnswers&) = delete;

  const std::string& seen() const { return seen_; }

 private:
  KeyScript Answer() {
    if (run_.state.toolkit.windowDepth() <= 3 || ++answers_ > 20) return KeyScript();
    std::string screen;
    for (int row = 1; row <= run_.state.geometry.screenRows; ++row) screen += run_.Row(row) + "\n";
    seen_ += screen;
    const bool question = screen.find("Is it OK to get the file now?") != std::string::npos;
    return KeyScript().Char(question ? 'Y' : ctrl::kEscape);
  }

  EditorRun& run_;
  std::string seen_;
  int answers_ = 0;
};

using namespace std::string_literals;

struct HostileFile {
  const char* label;
  std::string name;  // as typed or given on the command line
  // Makes the file (or whatever stands under the name) in the folder.
  std::function<void(const EditorRun&, const std::string&)> make;
  // How line 1 begins after the load, or nothing when the document is not replaced.
  std::optional<std::string> firstLine;
  const char* told;  // what a popup says, or "" for nothing
  // The same at start-up, where a name that is no file is a new document of that name.
  bool loadedAtStartup = true;
  const char* toldAtStartup = "";
  std::string startupLine = "";  // line 1 at start-up when nothing was loaded
};

void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.label; }

std::string Bytes(int from, int to) {
  std::string bytes;
  for (int b = from; b <= to; ++b) bytes += static_cast<char>(b);
  return bytes;
}

std::string ManyLines(int count) {
  std::string file;
  for (int n = 1; n <= count; ++n) file += "line " + std::to_string(n) + "\r\n";
  return file;
}

// A maker that writes these bytes under the name.
std::function<void(const EditorRun&, const std::string&)> Holding(std::string bytes) {
  return [bytes](const EditorRun& run, const std::string& name) { run.folder.Write(name, bytes); };
}

void Nothing(const EditorRun&, const std::string&) {}

const std::vector<HostileFile>& TheHostileFiles() {
  static const std::vector<HostileFile> files = {
      {"Binary", "LS.BIN",
       [](const EditorRun& run, const std::string& name) {
         std::filesystem::copy_file("/bin/ls", run.folder.File(name));
       },
       std::string("\x7F" "ELF\x02\x01\x01"), "THESE LINES HAVE BEEN TRUNCATED!!!", true,
       "THESE LINES HAVE BEEN TRUNCATED!!!"},
      {"NulBytes", "NUL.SCV", Holding("a\0b\r\n\0\0\0\r\nc"s), std::string("a\0b", 3), ""},
      {"NoLineEnd", "END.SCV", Holding("no line end at all"), std::string("no line end at all"), ""},
      {"OneMegabyteLine", "MEGA.SCV", Holding(std::string(1 << 20, 'm')), std::string(62, 'm'),
       "THESE LINES HAVE BEEN TRUNCATED!!!", true, "THESE LINES HAVE BEEN TRUNCATED!!!"},
      {"HundredThousandLines", "MANY.SCV", Holding(ManyLines(100000)), std::string("line 1"),
       "has more than 500 lines (or so)!", true, "has more than 500 lines (or so)!"},
      {"LoneCarriageReturns", "CR.SCV", Holding("one\rtwo\rthree\r"), std::string("one"), ""},
      {"EveryHighByte", "HIGH.SCV", Holding(Bytes(0x80, 0xBD) + "\r\n" + Bytes(0xBE, 0xFF)),
       Bytes(0x80, 0xBD), "THESE LINES HAVE BEEN TRUNCATED!!!", true,
       "THESE LINES HAVE BEEN TRUNCATED!!!"},
      {"Fifo", "PIPE.SCV",
       [](const EditorRun& run, const std::string& name) {
         mkfifo(run.folder.File(name).c_str(), 0600);
       },
       std::nullopt, "That file does not exist!", false},
      {"FolderName", "DIR.SCV",
       [](const EditorRun& run, const std::string& name) { run.folder.MakeFolder(name); },
       std::nullopt, "That file does not exist!", false},
      {"SymbolicLinkLoop", "LOOP.SCV",
       [](const EditorRun& run, const std::string& name) {
         symlink("LOOP2.SCV", run.folder.File(name).c_str());
         symlink(name.c_str(), run.folder.File("LOOP2.SCV").c_str());
       },
       std::nullopt, "That file does not exist!", false},
      // On the command line the quoted name is cut to 80 characters, so that it no longer
      // ends with a quote: it is a word of the memo header.
      {"ThreeHundredCharacters", std::string(300, 'n'), Nothing, std::nullopt,
       "That file does not exist!", false, "", std::string(56, ' ') + "1/5/89"},
      {"Blanks", "MY FILE.SCV", Holding("with blanks\r\n"), std::string("with blanks"), ""},
      {"Quotes", "QU\"OTE.SCV", Holding("quoted\r\n"), std::string("quoted"), ""},
      {"DotDot", "..", Nothing, std::nullopt, "That file does not exist!", false},
      {"Slash", "/", Nothing, std::nullopt, "That file does not exist!", false},
  };
  return files;
}

// The editing screen is whole: the frame's corners, the current line on its row.
void ExpectEditingScreen(EditorRun& run) {
  const EditorState& s = run.state;
  EXPECT_EQ(s.toolkit.windowDepth(), 3);
  EXPECT_EQ(run.Text(s.geometry.frameLeft, s.geometry.frameTop, 1), "\xC9");
  EXPECT_EQ(run.Text(s.geometry.frameRight, s.geometry.frameBottom, 1), "\xBC");
  EXPECT_GE(s.document.currentLine, 1);
  EXPECT_GE(s.document.lastLine, s.document.currentLine);
  EXPECT_LE(s.document.lastLine, kLastEditableLine);
}

// Line 1 begins with `shown`, or is `kept` when nothing was loaded; the popups said `told`.
void ExpectOutcome(EditorRun& run, const std::optional<std::string>& shown, const std::string& kept,
                   const std::string& told, const PopupAnswers& answers) {
  const std::string first = run.state.line(1).str();
  if (shown) {
    EXPECT_EQ(first.substr(0, shown->size()), shown->substr(0, 62));
  } else {
    EXPECT_EQ(first, kept);
  }
  EXPECT_NE(answers.seen().find(told), std::string::npos) << answers.seen();
  ExpectEditingScreen(run);
}

class HostileFiles : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFiles, AsTheStartupFile) {
  const HostileFile& file = GetParam();
  EditorRun run({"\"" + file.name + "\""});
  run.folder.Write("define.scv", EnhancedModeSettings());
  file.make(run, file.name);
  PopupAnswers answers(run);
  run.Run(KeyScript());
  // A name that is no file to load is the name of a new, empty document.
  ExpectOutcome(run, file.loadedAtStartup ? file.firstLine : std::nullopt, file.startupLine,
                file.toldAtStartup, answers);
  run.Continue(KeyScript().Text("typed").Char(ctrl::kEnter));
  ExpectEditingScreen(run);
}

TEST_P(HostileFiles, ByF3) {
  const HostileFile& file = GetParam();
  EditorRun run;
  run.folder.Write("define.scv", EnhancedModeSettings());
  file.make(run, file.name);
  StartWith(run, {"mine"}, 2, "MINE.SCV");
  PopupAnswers answers(run);
  run.Continue(GetNamed(file.name));
  ExpectOutcome(run, file.firstLine, "mine", file.told, answers);
  run.Continue(KeyScript().Text("typed").Char(ctrl::kEnter));
  ExpectEditingScreen(run);
}

// Without quotes, a lone word with a dot that names a file is the start-up file as well;
// anything else is the memo's recipient.
TEST_P(HostileFiles, AsAnUnquotedWord) {
  const HostileFile& file = GetParam();
  EditorRun run({file.name});
  run.folder.Write("define.scv", EnhancedModeSettings());
  file.make(run, file.name);
  PopupAnswers answers(run);
  run.Run(KeyScript());
  if (file.loadedAtStartup) {
    ExpectOutcome(run, file.firstLine, "", file.toldAtStartup, answers);
  } else {
    EXPECT_EQ(run.state.line(3).str(), ("To: " + file.name.substr(0, 80)).substr(0, 81));
    ExpectEditingScreen(run);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(TheHostileFiles()),
                         [](const auto& info) { return std::string(info.param.label); });

// --- Settings files ------------------------------------------------------------------------

struct HostileSettings {
  const char* name;
  std::string file;
};

void PrintTo(const HostileSettings& settings, std::ostream* out) { *out << settings.name; }

std::string Noise(std::size_t length, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>(random() % 256);
  return bytes;
}

class HostileSettingsFiles : public ::testing::TestWithParam<HostileSettings> {};

// The frame stays on the screen with room for text, and typing works.
TEST_P(HostileSettingsFiles, TheProgramStartsWithAWholeEditingScreen) {
  EditorRun run;
  run.folder.Write("define.scv", GetParam().file);
  PopupAnswers answers(run);
  run.Run(KeyScript());
  const WindowGeometry& g = run.state.geometry;
  EXPECT_GE(g.frameLeft, 1);
  EXPECT_LE(g.frameRight, 80);
  EXPECT_GE(g.frameTop, 1);
  EXPECT_LE(g.frameBottom, g.screenRows);
  EXPECT_GE(g.textWidth, 1);
  EXPECT_GE(g.textHeight, 1);
  EXPECT_GE(run.state.ruler.rightMargin, 1);
  ExpectEditingScreen(run);
  run.Continue(KeyScript().Text("some words typed").Char(ctrl::kEnter).Text("more"));
  EXPECT_EQ(run.state.line(1).str()[0], 's');  // a ruler may put the margin in column 1
  ExpectEditingScreen(run);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileSettingsFiles,
    ::testing::Values(
        HostileSettings{"OutOfRange", SettingsFile({"", "", "", "0", "0", "200", "100"})},
        HostileSettings{"Negative", SettingsFile({"", "", "", "-5", "-4", "-71", "-20"})},
        HostileSettings{"Huge", SettingsFile({"", "", "", "99999999999999999999", "32767",
                                              "65536", "-32768"})},
        HostileSettings{"Crossed", SettingsFile({"", "", "", "70", "20", "10", "4"})},
        HostileSettings{"Flat", SettingsFile({"", "", "", "8", "10", "71", "10"})},
        HostileSettings{"Narrow", SettingsFile({"", "", "", "8", "4", "9", "20"})},
        HostileSettings{"MissingRecords", SettingsFile({"", "", "", "8"})},
        HostileSettings{"Empty", ""},
        HostileSettings{"NoLineEnds", "8 4 71 20"},
        HostileSettings{"WildRuler", SettingsFile({"", "", "", "8", "4", "71", "20",
                                                   std::string(200, 'R') + "TTTT", "12", "\xFF",
                                                   "\x01"})},
        HostileSettings{"RulerOfTabsOnly", SettingsFile({"", "", "", "8", "4", "71", "20",
                                                         std::string(80, 'T')})},
        HostileSettings{"MegabyteRecord", std::string(1 << 20, '9') + "\r\n"},
        HostileSettings{"Noise", Noise(4096, 1)},
        HostileSettings{"NoiseWithLineEnds",
                        [] {
                          std::string file = Noise(2048, 2);
                          for (std::size_t i = 0; i < file.size(); i += 7) file[i] = '\r';
                          return file;
                        }()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scrivo
