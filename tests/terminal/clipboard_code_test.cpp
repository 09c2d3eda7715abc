// The clipboard code (OSC 52): its base64 against the RFC's own examples, and the machine
// writing it to the terminal.

#include "platform/terminal/clipboard_code.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/terminal_machine.h"
#include "pty_child.h"

namespace scrivo {
namespace {

using testing::PtyChild;
using testing::PutText;
using testing::TestEnvironment;

TEST(ClipboardCode, Base64AsRfc4648SpellsIt) {
  struct Case {
    std::string bytes, base64;
  };
  const Case cases[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},
      {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      // Every bit of the alphabet's last digits, and bytes above 0x7F as they are.
      {"\xFB\xFF\xBF", "+/+/"},
      {"\xC3\xA9\n", "w6kK"},
  };
  for (const Case& c : cases) EXPECT_EQ(Base64(c.bytes), c.base64) << c.bytes;
}

TEST(ClipboardCode, IsOsc52ForTheClipboardEndedBySt) {
  EXPECT_EQ(ClipboardCode("Dear Ann,\n"), "\x1B]52;c;RGVhciBBbm4sCg==\x1B\\");
}

TEST(ClipboardCode, TheMachineWritesItToTheTerminal) {
  PtyChild child([] {
    TerminalMachine machine(TestEnvironment(), "/tmp");
    PutText(machine.console(), 1, 1, "READY", 0x07);
    machine.ShowScreen();
    machine.CopyToTerminalClipboard("héllo\n");
    machine.ReadKey();
    machine.Shutdown();
    return 0;
  });
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  ASSERT_TRUE(child.WaitFor("\x1B]52;c;aMOpbGxvCg==\x1B\\")) << child.output();
  child.Send("q");
  child.Wait();
}

}  // namespace
}  // namespace scrivo
