// Pastes into the real program on a pseudo-terminal, sent as a terminal in bracketed paste
// mode sends them: the text arrives as text, whole, runs no command (the backtick of the
// enhanced mode among them), goes into a name field without ending it, and a paste whose end
// mark never comes ends at the pause after it.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/temp_folder.h"
#include "program_run.h"
#include "pty_child.h"

namespace scrivo {
namespace {

using testing::PtyChild;

const std::string kF2 = "\x1bOQ", kF10 = "\x1b[21~";

std::string Pasted(const std::string& text) { return "\x1b[200~" + text + "\x1b[201~"; }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The enhanced mode, where a typed backtick ends the program.
void WriteEnhancedSettings(const testing::TempFolder& folder) {
  folder.Write("define.scv", "\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n\r\n12\r\n");
}

// Saves under a name pasted into the SAVE field, ended by a typed Enter, and quits.
void SaveAsPastedNameAndQuit(PtyChild& child, const std::string& name) {
  std::size_t before = child.output().size();
  child.Send(kF2);
  ASSERT_TRUE(child.WaitFor("SAVE", before)) << child.output();
  child.Send(Pasted(name + "\r\nnot part of the name"));
  child.ReadUntilQuiet(50);
  child.Send("\r");
  before = child.output().size();
  child.Send(kF10);
  ASSERT_TRUE(child.WaitFor("QUIT!", before)) << child.output();
  child.Send("y");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << child.output();
}

TEST(PasteProgram, APasteIsTextAndTheBacktickInItEndsNothing) {
  testing::TempFolder folder;
  WriteEnhancedSettings(folder);
  PtyChild child([&folder] { return testing::RunProgram(folder.path(), {}); });
  ASSERT_TRUE(child.WaitFor("Current File:")) << child.output();
  child.Send(Pasted("Use the `make` command.\x02\x07\r\nIt\xe2\x80\x99s done"));
  // A character typed from the keyboard that code page 437 lacks folds as in a paste.
  child.Send("\xe2\x80\x94");
  SaveAsPastedNameAndQuit(child, "PASTED.TXT");
  // The empty last line is ENTER's behind the last line, as when typed.
  EXPECT_EQ(ReadFile(folder.path() + "/PASTED.TXT"),
            "Use the `make` command.\r\nIt's done--\r\n\r\n");
}

TEST(PasteProgram, APasteWhoseEndNeverComesEndsAtThePause) {
  testing::TempFolder folder;
  WriteEnhancedSettings(folder);
  PtyChild child([&folder] {
    setenv("SCRIVO_TEST_PASTE_END_MS", "100", 1);
    return testing::RunProgram(folder.path(), {});
  });
  ASSERT_TRUE(child.WaitFor("Current File:")) << child.output();
  child.Send("\x1b[200~half`");
  child.ReadFor(400);
  child.Send("x\x1b[201~y");  // a typed key, then the end mark that came too late
  SaveAsPastedNameAndQuit(child, "HALF.TXT");
  EXPECT_EQ(ReadFile(folder.path() + "/HALF.TXT"), "half`xy\r\n");
}

}  // namespace
}  // namespace scrivo
