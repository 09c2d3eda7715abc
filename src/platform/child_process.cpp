#include "platform/child_process.h"

#include <spawn.h>
#include <unistd.h>

#include <csignal>

#include "platform/exit_cleanup.h"

namespace scrivo {

namespace {

// The descriptors the child starts with; a descriptor put on itself stays open in the child
// alone, its close-on-exec cleared there.
int AddStreams(posix_spawn_file_actions_t& actions, ChildStreams streams, int image) {
  int error = 0;
  const int routes[][2] = {{streams.input, STDIN_FILENO},
                            {streams.output, STDOUT_FILENO},
                            {streams.errors, STDERR_FILENO},
                            {image, image}};
  for (const auto& [fd, target] : routes) {
    if (fd >= 0 && error == 0) error = posix_spawn_file_actions_adddup2(&actions, fd, target);
  }
  return error;
}

// A group of its own, so that stopping it also stops what it started, and so that the keys
// typed at the editor's terminal never signal it; and it starts as a shell would start it,
// whatever the editor did to its signals.
void SetStartLikeAShell(posix_spawnattr_t& attributes) {
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signalNumber : {SIGPIPE, SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN}) {
    sigaddset(&defaults, signalNumber);
  }
  // Valid flags, group and sets: none of these can fail.
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
}

// Starts the child as `StartChild` says; 0 or the errno that kept it from starting. A failed
// exec is reported here too, its child already waited for.
int Spawn(pid_t& pid, char* const* words, const std::string& directory, ChildStreams streams,
          int image) {
  // The checked file itself, through the child's copy of its descriptor; an interpreter
  // reads a script through that same name.
  const std::string imagePath = "/proc/self/fd/" + std::to_string(image);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  SetStartLikeAShell(attributes);
  int error = AddStreams(actions, streams, image);
  if (error == 0) error = posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  if (error == 0 && image >= 0) {
    error = posix_spawn(&pid, imagePath.c_str(), &actions, &attributes, words, environ);
  } else if (error == 0) {
    error = posix_spawnp(&pid, words[0], &actions, &attributes, words, environ);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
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
  pid_t pid = -1;
  started.error = Spawn(pid, words.data(), directory, streams, image);
  if (started.error != 0) return started;
  exit_cleanup::NoteChildStarted(pid);
  started.pid = pid;
  return started;
}

}  // namespace scrivo
