// The real program under the notice of a window too small for its screen: keys typed blind
// reach neither the document nor the KeySaver, each only rings; the screen comes back whole
// when the window is large enough again; a termination signal still saves the text.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "../support/temp_folder.h"
#include "program_run.h"
#include "pty_child.h"

namespace scrivo {
namespace {

using testing::PtyChild;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* kNotice = "this terminal is 40 x 10";
const std::string kAltK = "\x1bk", kAltR = "\x1br", kF2 = "\x1bOQ";

// Shrinks the window, waits for the notice, types `blind` and waits for its bells.
void TypeUnderTheNotice(PtyChild& child, const std::string& blind, int bells) {
  const std::size_t before = child.output().size();
  child.Resize(10, 40);
  ASSERT_TRUE(child.WaitFor(kNotice, before)) << child.output();
  std::size_t from = child.output().size();
  child.Send(blind);
  for (int bell = 0; bell < bells; ++bell) {
    ASSERT_TRUE(child.WaitFor("\a", from)) << "bell " << bell + 1 << "\n" << child.output();
    from = child.output().find('\a', from) + 1;
  }
}

TEST(SizeNoticeProgram, KeysTypedBlindReachNeitherTheDocumentNorTheKeySaver) {
  testing::TempFolder folder;
  PtyChild child([&folder] { return testing::RunProgram(folder.path(), {}); }, 25, 80);
  ASSERT_TRUE(child.WaitFor("NONE ASSIGNED")) << child.output();
  child.Send(kAltK + "ab");  // recording, and two keys recorded
  ASSERT_TRUE(child.WaitFor("ab")) << child.output();

  // Text, Enter and an extended key (Alt/K, which would end the recording): four keys.
  TypeUnderTheNotice(child, "xy\r" + kAltK, 4);
  const std::size_t held = child.output().size();
  child.Resize(25, 80);
  ASSERT_TRUE(child.WaitFor("NONE ASSIGNED", held)) << child.output();
  ASSERT_TRUE(child.WaitFor("F1 Hlp", held)) << "the frame was not redrawn whole";

  // Stopped and replayed: only "ab" was recorded, so the document is "abab".
  child.Send(kAltK + kAltR);
  ASSERT_TRUE(child.WaitFor("KeySaver Mode", held)) << child.output();
  ASSERT_TRUE(child.ReadUntilWaiting(200));  // the replay has ended
  child.Send(kF2);
  ASSERT_TRUE(child.WaitFor("Enter file name to save to", held)) << child.output();
  child.Send("HELD\r");
  for (int tries = 0; tries < 250 && !folder.Holds("HELD.SCV"); ++tries) child.ReadFor(20);
  child.ReadUntilWaiting(100);
  EXPECT_EQ(folder.Read("HELD.SCV"), "abab\r\n");

  child.Send("\x1b[21~");  // F10, and yes
  ASSERT_TRUE(child.WaitFor("QUIT!", held)) << child.output();
  child.Send("y");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  testing::ExpectModeGivenBack(child);
}

TEST(SizeNoticeProgram, ATerminationSignalUnderTheNoticeStillSavesTheText) {
  testing::TempFolder folder;
  PtyChild child([&folder] { return testing::RunProgram(folder.path(), {}); }, 25, 80);
  ASSERT_TRUE(child.WaitFor("NONE ASSIGNED")) << child.output();
  child.Send("rescue me");
  ASSERT_TRUE(child.WaitFor("rescue me")) << child.output();
  TypeUnderTheNotice(child, "z", 1);
  kill(child.pid(), SIGTERM);
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
  const std::string said = "scrivo: your text was saved in ";
  const std::size_t at = child.output().find(said);
  ASSERT_NE(at, std::string::npos) << child.output();
  std::string copy = child.output().substr(at + said.size());
  copy = copy.substr(0, copy.find_first_of("\r\n"));
  if (!copy.empty() && copy[0] != '/') copy = folder.File(copy);
  EXPECT_EQ(ReadFile(copy).substr(0, 11), "rescue me\r\n") << copy;
  testing::ExpectModeGivenBack(child);
}

}  // namespace
}  // namespace scrivo
