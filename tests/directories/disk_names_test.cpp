// Names with characters above 127: in a UTF-8 locale the disk holds them in UTF-8 and the
// program in code page 437, as it holds the text of a UTF-8 file; a name that code page 437
// cannot spell is listed under its alias and still opens exactly.

#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "../documents/document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::Join;
using testing::PopupText;
using testing::StartWith;

// Follows names in both directions between the disk's spelling and the program's, by typing them,
// listing them and giving them on the command line. Most of the work is a table of cases: each
// sets the environment, may put files in the folder, plays its keys and then checks the folder,
// the document and the screen. The start-up test stands apart because its name has to be passed
// when the editor is built, before any key.
const std::map<std::string, std::string> kUtf8Locale = {{"LANG", "en_GB.UTF-8"}};

// "é" in code page 437, and in UTF-8.
constexpr const char* kCafe437 = "caf\x82";
// Six bytes here against eight for the same word in UTF-8, since 0x82 becomes C3 A9. This one has
// no extension; .SCV is added by the program when the name is typed.
constexpr const char* kResume437 = "r\x82sum\x82";
constexpr const char* kResumeUtf8 = "r\xC3\xA9sum\xC3\xA9.SCV";
// "ŝ", which code page 437 has no glyph for.
constexpr const char* kNoCp437Form = "\xC5\x9D.SCV";

// Takes the length in code page 437 characters: the label takes 15, so caf\x82.SCV with its
// closing space needs 15 + 8 + 1 = 24.
std::string CurrentFileLine(const EditorRun& run, std::size_t length) {
  return run.Text(10, 20, static_cast<int>(length));
}

// The cases fill these fields by position, so a new field belongs at the end or every case has to
// change. An empty variables map means no UTF-8 locale, and prepare may be null.
struct NameCase {
  const char* what;
  std::map<std::string, std::string> variables;
  std::function<void(EditorRun&)> prepare;
  KeyScript keys;
  std::function<void(const EditorRun&)> check;
};

std::vector<NameCase> NameCases() {
  return {
      {"F2 writes a typed name in UTF-8", kUtf8Locale, nullptr,
       testing::SaveAs(kCafe437),
       [](const EditorRun& run) {
         EXPECT_EQ(run.folder.Read("caf\xC3\xA9.SCV"), "my work\r\n\r\n");
         // The raw code page 437 bytes must not turn up as a second file beside the UTF-8 one.
         EXPECT_FALSE(run.folder.Holds("caf\x82.SCV"));
         EXPECT_EQ(CurrentFileLine(run, 24), std::string(" Current File: ") + kCafe437 + ".SCV ");
       }},
      {"without a UTF-8 locale the bytes are the name", {}, nullptr, testing::SaveAs(kCafe437),
       [](const EditorRun& run) {
         EXPECT_EQ(run.folder.Read("caf\x82.SCV"), "my work\r\n\r\n");
       }},
      {"F3 opens a UTF-8 name typed in code page 437", kUtf8Locale,
       [](EditorRun& run) { run.folder.Write(kResumeUtf8, "from the r\xC3\xA9sum\xC3\xA9\r\n"); },
       Join({testing::GetNamed(kResume437), KeyScript().Char('Y')}),
       [](const EditorRun& run) {
         // The text of the file is converted as well as its name: the bytes C3 A9 arrive as 0x82.
         EXPECT_EQ(run.state.line(1).str(), std::string("from the ") + kResume437);
         EXPECT_EQ(run.state.currentFileName.str(), std::string(kResume437) + ".SCV");
       }},
      {"F8 lists a UTF-8 name in code page 437 and gets it", kUtf8Locale,
       [](EditorRun& run) { run.folder.Write(kResumeUtf8, "from the list\r\n"); },
       KeyScript().Key(scan::kF8).Char(ctrl::kEnter).Char('y'),
       [](const EditorRun& run) {
         EXPECT_EQ(run.state.line(1).str(), "from the list");
         // The list turns the plain letters into capitals but leaves 0x82 as it is; a capital É
         // would be 0x90.
         EXPECT_EQ(CurrentFileLine(run, 26), " Current File: R\x82SUM\x82.SCV ");
       }},
      {"a name without a code page 437 form is listed under its alias and opens", kUtf8Locale,
       [](EditorRun& run) { run.folder.Write(kNoCp437Form, "from the alias\r\n"); },
       KeyScript().Key(scan::kF8).Char(ctrl::kEnter).Char('y'),
       [](const EditorRun& run) {
         EXPECT_EQ(run.state.line(1).str(), "from the alias");
         // The letter takes two bytes in UTF-8, C5 9D, and two underscores stand for it in the
         // alias.
         EXPECT_EQ(run.state.currentFileName.str(), "__~1.SCV");
       }},
      {"Ctrl/G and Ctrl/P name a UTF-8 folder in code page 437", kUtf8Locale,
       [](EditorRun& run) {
         run.folder.MakeFolder("\xC3\xA9t\xC3\xA9");
         run.folder.Write("\xC3\xA9t\xC3\xA9/one.txt", "from the folder\r\n");
       },
       Join({KeyScript().Char(ctrl::kCtrlG).Text("\x82t\x82").Char(ctrl::kEnter).Char(ctrl::kEnter),
             KeyScript().Char(ctrl::kEnter).Char('y'),
             KeyScript().Char(ctrl::kCtrlP).Text("\x82t\x82").Char(ctrl::kEnter)}),
       [](const EditorRun& run) {
         EXPECT_EQ(run.state.line(1).str(), "from the folder");
         EXPECT_EQ(run.state.currentFileName.str(), "\x82t\x82\\ONE.TXT");
         const std::string newPath = "  New Path: C:" + run.folder.path() + "/\x82t\x82";
         // The new path shows the accented folder in code page 437 too, after the POSIX path of
         // the test's folder.
         EXPECT_EQ(PopupText(run, 1, 7, static_cast<int>(newPath.size())), newPath);
       }},
  };
}

TEST(DiskNames, NamesGoToTheDiskInTheLocalesSpellingAndComeBackInCodePage437) {
  for (const NameCase& c : NameCases()) {
    SCOPED_TRACE(c.what);
    EditorRun run({}, c.variables);
    // Calling an empty std::function throws, hence the test; the files must be there before the
    // editor starts.
    if (c.prepare) c.prepare(run);
    StartWith(run, {"my work"}, 2, "MINE.SCV");
    run.Continue(c.keys);
    c.check(run);
  }
}

// The start-up file named on the command line in UTF-8 is read, and the Current File line
// shows its name in code page 437.
TEST(DiskNames, AStartUpNameInUtf8IsShownInCodePage437) {
  EditorRun run({std::string("\"") + kResumeUtf8 + "\""}, kUtf8Locale);
  // The folder exists once the run is built, and Run reads the start-up file, so the file has to
  // be written between the two.
  run.folder.Write(kResumeUtf8, "from the start\r\n");
  run.Run(KeyScript());
  EXPECT_EQ(run.state.line(1).str(), "from the start");
  EXPECT_EQ(CurrentFileLine(run, 26), std::string(" Current File: ") + kResume437 + ".SCV ");

  // This name would be lost on a way through code page 437, so opening it shows that the exact
  // spelling is kept for the disk.
  EditorRun exact({std::string("\"") + kNoCp437Form + "\""}, kUtf8Locale);
  exact.folder.Write(kNoCp437Form, "from the exact name\r\n");
  exact.Run(KeyScript());
  EXPECT_EQ(exact.state.line(1).str(), "from the exact name");
}

}  // namespace
}  // namespace scrivo
