// The driver of a fuzz target where libFuzzer is not at hand (a g++ build): it replays every
// input kept in the corpus folders given (or the single files given), once each, in the order
// of their names. Making new inputs is libFuzzer's work, in the clang build that `make test`
// runs too; here the kept inputs, the faults found before among them, run through the g++
// build. The file of an input that fails is named on stderr.
//
// fuzz_<target> FOLDER_OR_FILE...

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The file of the input being run, for the abort handler, which may not allocate.
char currentFile[4096] = "";

void NameTheFailingInput(int signal) {
  if (currentFile[0] != '\0') {
    static const char note[] = "the failing input is the file ";
    ssize_t ignored = write(2, note, sizeof note - 1);
    ignored = write(2, currentFile, std::strlen(currentFile));
    ignored = write(2, "\n", 1);
    (void)ignored;
  }
  ::signal(signal, SIG_DFL);
  raise(signal);
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Replay(const std::filesystem::path& file) {
  const Bytes input = ReadFile(file);
  std::snprintf(currentFile, sizeof currentFile, "%s", file.c_str());
  LLVMFuzzerTestOneInput(input.data(), input.size());
  currentFile[0] = '\0';
}

// The files named and the files in the folders named, each folder's in the order of their
// names; false when a name is neither.
bool CollectInputs(const std::filesystem::path& named, std::vector<std::filesystem::path>& files) {
  if (std::filesystem::is_regular_file(named)) {
    files.push_back(named);
    return true;
  }
  if (!std::filesystem::is_directory(named)) return false;
  std::vector<std::filesystem::path> inFolder;
  for (const auto& entry : std::filesystem::directory_iterator(named)) {
    if (entry.is_regular_file()) inFolder.push_back(entry.path());
  }
  std::sort(inFolder.begin(), inFolder.end());
  files.insert(files.end(), inFolder.begin(), inFolder.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string target = std::filesystem::path(argv[0]).filename().string();
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    if (!CollectInputs(argv[i], files)) {
      std::fprintf(stderr, "%s: %s is neither a file nor a folder\n", target.c_str(), argv[i]);
      return 2;
    }
  }
  // A corpus that went missing must not pass as one that holds no fault.
  if (files.empty()) {
    std::fprintf(stderr, "%s: no inputs to replay\n", target.c_str());
    return 2;
  }
  ::signal(SIGABRT, NameTheFailingInput);
  ::signal(SIGSEGV, NameTheFailingInput);
  for (const auto& file : files) Replay(file);
  std::printf("%s: %zu corpus inputs passed\n", target.c_str(), files.size());
  return 0;
}
