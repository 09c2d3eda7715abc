/*
 * Checks that NamelessFile gives an open regular file with no directory entry, private to its
 * owner and closed at exec.
 */
#include "platform/nameless_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace scrivo {
namespace {

TEST(NamelessFile, HasNoNameIsOnlyOursAndReadsBackWhatWasWritten) {
  const UniqueFd file = NamelessFile("test");
  ASSERT_TRUE(file.valid());
  struct stat facts {};
  ASSERT_EQ(fstat(file.get(), &facts), 0);
  EXPECT_TRUE(S_ISREG(facts.st_mode));
  EXPECT_EQ(facts.st_nlink, 0u);  // no name anyone could open it by
  // The mask also covers the set-id and sticky bits, which must be clear.
  EXPECT_EQ(facts.st_mode & 07777, 0600u);
  EXPECT_EQ(fcntl(file.get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  const std::string bytes = "pages";
  ASSERT_EQ(write(file.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  std::string back(bytes.size(), '\0');
  // Reads from offset 0, because the write left the file position at the end.
  EXPECT_EQ(pread(file.get(), back.data(), back.size(), 0), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(back, bytes);
}

}  // namespace
}  // namespace scrivo
