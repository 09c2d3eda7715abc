/*
 * Builds a process's identity from a signal 0 probe and two small /proc reads, and later checks it
 * by taking a fresh stamp of the same number and comparing the two. A /proc file that cannot be
 * read counts as empty text, so its field keeps its default while the pid still stands.
 */
#include "platform/process_stamp.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

#include "platform/unique_fd.h"

namespace scrivo {
namespace {

std::string ReadSmallFile(const std::string& path) {
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid()) return {};
  char bytes[1024];
  // One read only: text past 1024 bytes is dropped, and an error ends up as an empty string too.
  const ssize_t count = read(fd.get(), bytes, sizeof bytes);
  return count > 0 ? std::string(bytes, static_cast<std::size_t>(count)) : std::string();
}

std::string BootId() {
  std::string id = ReadSmallFile("/proc/sys/kernel/random/boot_id");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

// Field 22 of /proc/<pid>/stat; the command's name (field 2, in parentheses) may hold
// blanks and parentheses itself, so the fields are counted from the last ')'.
bool StartTicks(int pid, unsigned long long& ticks) {
  const std::string stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return false;
  std::string_view rest = std::string_view(stat).substr(nameEnd + 1);
  // Each pass starts on the blank before a field and searches from 1 to skip it: " S 1 7" becomes
  // " 1 7", and 19 passes reach field 22.
  for (int field = 3; field < 22; ++field) {
    const std::size_t blank = rest.find(' ', 1);
    if (blank == std::string_view::npos) return false;
    rest.remove_prefix(blank);
  }
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ticks);
  return error == std::errc() && end != rest.data();
}

}  // namespace

ProcessStamp OwnProcessStamp() {
  ProcessStamp stamp = StampOfRunningProcess(static_cast<int>(getpid()));
  stamp.pid = static_cast<int>(getpid());
  return stamp;
}

ProcessStamp StampOfRunningProcess(int pid) {
  ProcessStamp stamp;
  if (pid <= 0) return stamp;
  // A process of another user's answers EPERM: it runs all the same.
  if (kill(pid, 0) != 0 && errno != EPERM) return stamp;
  stamp.pid = pid;
  StartTicks(pid, stamp.startTicks);
  stamp.bootId = BootId();
  return stamp;
}

bool StillRunning(const ProcessStamp& stamp) {
  if (stamp.pid <= 0) return false;
  const ProcessStamp now = StampOfRunningProcess(stamp.pid);
  // All three fields must match: a reused number shows other start ticks, another boot another id.
  return now.pid != 0 && now == stamp;
}

}  // namespace scrivo
