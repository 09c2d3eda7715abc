// The database's entries as the system has them; the terminals are common enough that every
// installation of the database holds them.

#include "platform/terminal/terminal_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace scrivo {
namespace {

// Sets TERM, which belongs to the whole process, for as long as the object lives, then puts the
// former value back. A TERM that was set but empty ends up unset.
class TerminalType {
 public:
  explicit TerminalType(const char* type) {
    // Copied before setenv, which may invalidate the pointer from getenv.
    if (const char* now = std::getenv("TERM")) saved_ = now;
    setenv("TERM", type, 1);
  }
  ~TerminalType() {
    if (saved_.empty()) {
      unsetenv("TERM");
    } else {
      setenv("TERM", saved_.c_str(), 1);
    }
  }

 private:
  std::string saved_;
};

TEST(TerminalDatabase, ReadsTheCodesOfTheNamedTerminal) {
  TerminalType xterm("xterm-256color");
  const TerminalCodes codes = LoadTerminalCodes(STDOUT_FILENO);
  // Rows and columns count from 0 here but from 1 in the sequence.
  EXPECT_EQ(codes.cursorTo(5, 8), "\x1b[6;9H");
  EXPECT_EQ(codes.scrollRegion(5, 17), "\x1b[6;18r");
  EXPECT_EQ(codes.foreground(9), "\x1b[91m");
  EXPECT_EQ(codes.background(2), "\x1b[42m");
  EXPECT_EQ(codes.colours, 256);
  EXPECT_TRUE(codes.backColourErase);
  // Only the start is compared, as entries may add further codes behind it.
  EXPECT_EQ(codes.leaveFullScreen.substr(0, 8), "\x1b[?1049l");
}

TEST(TerminalDatabase, LeavesOutPadding) {
  TerminalType vt100("vt100");
  const TerminalCodes codes = LoadTerminalCodes(STDOUT_FILENO);
  EXPECT_EQ(codes.cursorTo(0, 0), "\x1b[1;1H");  // "$<5>" in the database
  EXPECT_EQ(codes.colours, 0);
}

TEST(TerminalDatabase, RefusesATerminalThatCannotPlaceTheCursor) {
  // The first type has an entry without cursor addressing, the second no entry; both must end in
  // the same exception.
  for (const char* type : {"dumb", "no-such-terminal"}) {
    TerminalType terminal(type);
    EXPECT_THROW(LoadTerminalCodes(STDOUT_FILENO), std::runtime_error) << type;
  }
}

}  // namespace
}  // namespace scrivo
