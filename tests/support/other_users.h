#pragma once
// Two local users for the tests of what one user can do to another who works in a folder both
// may write. The tests run as root: a forked child becomes the user (its real and effective
// ids, no groups) and keeps root only in its saved id, so that between two steps of the user
// the intruder can act with his own ids and nothing more (AsIntruder). Without root such a
// test skips.

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace scrivo::testing {

inline constexpr uid_t kUser = 65534;      // who runs the program
inline constexpr uid_t kIntruder = 65533;  // another user of the machine

inline bool RunningAsRoot() { return geteuid() == 0; }

#define SKIP_UNLESS_ROOT() \
  if (!::scrivo::testing::RunningAsRoot()) GTEST_SKIP() << "needs root to act as two users"

// Runs `body` in a child process as kUser; true when it returned true. What it reports with
// ADD_FAILURE or EXPECT shows in the output; its verdict is what counts.
inline bool AsUser(const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const bool changed = setgroups(0, nullptr) == 0 && setresgid(kUser, kUser, 0) == 0 &&
                         setresuid(kUser, kUser, 0) == 0;
    const bool verdict = changed && body();
    std::fflush(nullptr);
    _exit(verdict ? 0 : 1);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Inside AsUser: `act` runs with the intruder's ids, then the user's come back.
inline void AsIntruder(const std::function<void()>& act) {
  if (seteuid(0) != 0 || setegid(kIntruder) != 0 || seteuid(kIntruder) != 0) {
    ADD_FAILURE() << "cannot become the intruder";
    return;
  }
  act();
  if (seteuid(0) != 0 || setegid(kUser) != 0 || seteuid(kUser) != 0) _exit(2);
}

// A file's bytes, permission bits and owner, to compare before and after.
struct FileState {
  std::string bytes;
  mode_t mode = 0;
  uid_t owner = 0;
  bool exists = false;
  friend bool operator==(const FileState&, const FileState&) = default;
};

inline FileState StateOf(const std::string& path) {
  FileState state;
  struct stat facts {};
  if (lstat(path.c_str(), &facts) != 0) return state;
  state.exists = true;
  state.mode = facts.st_mode;
  state.owner = facts.st_uid;
  std::ifstream in(path, std::ios::binary);
  state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return state;
}

inline void PrintTo(const FileState& state, std::ostream* out) {
  *out << (state.exists ? "" : "(none) ") << "mode " << std::oct << state.mode << std::dec
       << " owner " << state.owner << " bytes \"" << state.bytes << "\"";
}

// A file with these bytes, mode and owner (made by root, before the users act).
inline void MakeFile(const std::string& path, const std::string& bytes, mode_t mode,
                     uid_t owner) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
  [[maybe_unused]] int ignored = chown(path.c_str(), owner, owner);
}

inline void MakeFolder(const std::string& path, mode_t mode, uid_t owner) {
  mkdir(path.c_str(), mode);
  chmod(path.c_str(), mode);
  [[maybe_unused]] int ignored = chown(path.c_str(), owner, owner);
}

}  // namespace scrivo::testing
