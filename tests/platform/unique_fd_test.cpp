#include "platform/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <utility>

namespace scrivo {
namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

int OpenNothing() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

// One way for an owner to let its descriptor go: what the owner does with it, giving the
// owner that holds it after, whether that one still holds it, and whether it is still open.
struct LetGo {
  const char* name;
  UniqueFd (*act)(UniqueFd owner);
  bool ownedAfter;
  bool openAfter;
};

void PrintTo(const LetGo& row, std::ostream* out) { *out << row.name; }

class UniqueFdLetGo : public ::testing::TestWithParam<LetGo> {};

TEST_P(UniqueFdLetGo, ClosesWhatItOwnsWhenItGoes) {
  const LetGo& row = GetParam();
  const int fd = OpenNothing();
  ASSERT_GE(fd, 0);
  {
    const UniqueFd kept = row.act(UniqueFd(fd));
    EXPECT_EQ(kept.valid(), row.ownedAfter);
    if (row.ownedAfter) {
      EXPECT_EQ(kept.get(), fd);
    }
    EXPECT_EQ(IsOpen(fd), row.openAfter);
  }
  // The last owner has gone: only a released descriptor is still open.
  const bool released = row.openAfter && !row.ownedAfter;
  EXPECT_EQ(IsOpen(fd), released);
  if (released) close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UniqueFdLetGo,
    ::testing::Values(
        LetGo{"Destroyed", [](UniqueFd) { return UniqueFd(); }, false, false},
        LetGo{"Reset", [](UniqueFd owner) { owner.reset(); return owner; }, false, false},
        LetGo{"Closed",
              [](UniqueFd owner) {
                EXPECT_TRUE(owner.Close());
                return owner;
              },
              false, false},
        LetGo{"MovedToAnother", [](UniqueFd owner) { return UniqueFd(std::move(owner)); }, true,
              true},
        LetGo{"AssignedToAnother",
              [](UniqueFd owner) {
                UniqueFd other(OpenNothing());
                const int before = other.get();
                other = std::move(owner);
                EXPECT_FALSE(IsOpen(before));  // what it held before is closed
                return other;
              },
              true, true},
        LetGo{"Released",
              [](UniqueFd owner) {
                owner.release();
                return owner;
              },
              false, true}),
    [](const ::testing::TestParamInfo<LetGo>& info) { return std::string(info.param.name); });

// A descriptor number is given again by the next open: an owner that closed once, or gave its
// descriptor away, must not close the file that now has that number.
TEST(UniqueFd, NeverClosesANumberItNoLongerOwns) {
  UniqueFd first(OpenNothing());
  const int number = first.get();
  UniqueFd second(std::move(first));
  EXPECT_EQ(first.get(), -1);
  ASSERT_TRUE(second.Close());
  const int reused = OpenNothing();
  ASSERT_EQ(reused, number);  // the lowest free number comes back
  first.reset();
  second.reset();
  EXPECT_TRUE(second.Close());  // nothing held: no close, and so no fault
  EXPECT_TRUE(IsOpen(reused));
  close(reused);
}

TEST(UniqueFd, CloseReportsTheFailureOfTheClose) {
  const int fd = OpenNothing();
  UniqueFd owner(fd);
  close(fd);  // gone behind the owner's back
  errno = 0;
  EXPECT_FALSE(owner.Close());
  EXPECT_EQ(errno, EBADF);
  EXPECT_FALSE(owner.valid());
}

TEST(UniqueFd, MakePipeGivesBothEndsClosedAtExec) {
  UniqueFd readEnd, writeEnd;
  ASSERT_TRUE(MakePipe(readEnd, writeEnd));
  for (int end : {readEnd.get(), writeEnd.get()}) {
    EXPECT_EQ(fcntl(end, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  }
  ASSERT_EQ(write(writeEnd.get(), "x", 1), 1);
  char got = 0;
  EXPECT_EQ(read(readEnd.get(), &got, 1), 1);
  EXPECT_EQ(got, 'x');
}

}  // namespace
}  // namespace scrivo
