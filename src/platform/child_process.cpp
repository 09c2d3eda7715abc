#include "platform/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/exit_cleanup.h"
#include "platform/unique_fd.h"

namespace scrivo {

namespace {

// Only async-signal-safe calls from here on: the child is a copy of the parent.
bool UseAsStream(int fd, int target) {
  if (fd < 0) return true;
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) == target;
}

[[noreturn]] void RunInChild(char* const* words, const char* directory, ChildStreams streams,
                             int image, int reportFd) {
  // A group of its own, so that stopping it also stops what it started, and so that the
  // keys typed at the editor's terminal never signal it.
  setpgid(0, 0);
  // The program starts as a shell would start it, whatever the editor did to its signals.
  for (int signalNumber : {SIGPIPE, SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN}) {
    signal(signalNumber, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  if (UseAsStream(streams.input, STDIN_FILENO) && UseAsStream(streams.output, STDOUT_FILENO) &&
      UseAsStream(streams.errors, STDERR_FILENO) && chdir(directory) == 0) {
    bool searchPath = true;
    for (const char* c = words[0]; *c != '\0'; ++c) searchPath = searchPath && *c != '/';
    if (image >= 0) {
      if (fcntl(image, F_SETFD, 0) == 0) fexecve(image, words, environ);
    } else if (searchPath) {
      execvp(words[0], words);
    } else {
      execv(words[0], words);
    }
  }
  int error = errno;
  ssize_t ignored = write(reportFd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

StartedChild StartChild(const std::vector<std::string>& argv, const std::string& directory,
                        ChildStreams streams, int image) {
  StartedChild started;
  if (argv.empty()) {
    started.error = ENOENT;
    return started;
  }
  std::vector<char*> words;
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);

  // The report pipe closes on a successful exec, so reading it tells start from failure.
  UniqueFd reportRead, reportWrite;
  if (!MakePipe(reportRead, reportWrite)) {
    started.error = errno;
    return started;
  }
  pid_t pid = fork();
  if (pid < 0) {
    started.error = errno;
    return started;
  }
  if (pid == 0) RunInChild(words.data(), directory.c_str(), streams, image, reportWrite.get());

  setpgid(pid, pid);  // as the child does, whichever of the two comes first
  exit_cleanup::NoteChildStarted(pid);
  reportWrite.reset();
  int childError = 0;
  ssize_t got;
  do {
    got = read(reportRead.get(), &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof childError)) {
    WaitForChild(pid);
    started.error = childError;
    return started;
  }
  started.pid = pid;
  return started;
}

int WaitForChild(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno == EINTR) continue;
    exit_cleanup::NoteChildEnded(pid);
    return 127;
  }
  exit_cleanup::NoteChildEnded(pid);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

}  // namespace scrivo
