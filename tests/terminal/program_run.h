#pragma once
// The real program, run by a PtyChild: in a folder of the test's, with no user settings, a
// UTF-8 locale and the build folder (with the sorter and the word list) on PATH.

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace scrivo::testing {

// The child's body: it becomes the program, or ends with 127.
inline int RunProgram(const std::string& folder, const std::vector<std::string>& arguments) {
  if (chdir(folder.c_str()) != 0) return 127;
  const std::string binary = SCRIVO_BINARY;
  const std::string path = binary.substr(0, binary.rfind('/')) + ":/usr/bin:/bin";
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (folder + "/.cache").c_str(), 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("PATH", path.c_str(), 1);
  setenv("ESCDELAY", "25", 1);
  unsetenv("SCRIVO_LPT1");
  std::vector<char*> argv{const_cast<char*>("scrivo")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  return 127;
}

}  // namespace scrivo::testing
