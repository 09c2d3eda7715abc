// The driver of a fuzz target where libFuzzer is not at hand (a g++ build): it feeds every
// file of the corpus folders given, then a fixed number of inputs made from them by a seeded
// random generator (bytes changed, inserted, removed, parts of two inputs joined) and some of
// pure random bytes. The same seed gives the same inputs, so a failure can be repeated; the
// input that failed is written to "fuzz-failure-<target>" in the current folder.
//
// fuzz_<target> [--runs N] [--seed S] [--max-len L] FOLDER...

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input being run, for the abort handler.
const Bytes* currentInput = nullptr;
char failureName[256] = "fuzz-failure";

void WriteFailure(int signal) {
  if (currentInput != nullptr) {
    int fd = open(failureName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ssize_t ignored = write(fd, currentInput->data(), currentInput->size());
      (void)ignored;
      close(fd);
    }
    static const char note[] = "the failing input is in the file ";
    ssize_t ignored = write(2, note, sizeof note - 1);
    ignored = write(2, failureName, std::strlen(failureName));
    ignored = write(2, "\n", 1);
    (void)ignored;
  }
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void Run(const Bytes& input) {
  currentInput = &input;
  LLVMFuzzerTestOneInput(input.data(), input.size());
  currentInput = nullptr;
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Mutator {
 public:
  Mutator(unsigned seed, std::size_t maxLength) : random_(seed), maxLength_(maxLength) {}

  Bytes Next(const std::vector<Bytes>& corpus) {
    if (corpus.empty() || Below(8) == 0) return RandomBytes(Below(maxLength_ + 1));
    Bytes input = corpus[Below(corpus.size())];
    const std::size_t changes = 1 + Below(8);
    for (std::size_t i = 0; i < changes; ++i) Change(input, corpus);
    if (input.size() > maxLength_) input.resize(maxLength_);
    return input;
  }

 private:
  std::size_t Below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  std::uint8_t AnyByte() {
    // Half of the new bytes are the ones text formats care about most.
    static const std::uint8_t kSpecial[] = {0, '\r', '\n', 0x1A, 0x1B, ' ', '.', '\'', '-',
                                            '0', '9', 'a', 'Z', 0x7F, 0x80, 0xC3, 0xE2, 0xFF};
    if (Below(2) == 0) return kSpecial[Below(sizeof kSpecial)];
    return static_cast<std::uint8_t>(Below(256));
  }
  Bytes RandomBytes(std::size_t length) {
    Bytes bytes(length);
    for (auto& b : bytes) b = AnyByte();
    return bytes;
  }
  void Change(Bytes& input, const std::vector<Bytes>& corpus) {
    const std::size_t at = Below(input.size() + 1);
    switch (Below(6)) {
      case 0:
        if (at < input.size()) input[at] = AnyByte();
        break;
      case 1:
        if (at < input.size()) input[at] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
      case 2:
        input.insert(input.begin() + static_cast<long>(at), 1 + Below(4), AnyByte());
        break;
      case 3:
        if (at < input.size()) {
          const std::size_t count = std::min(input.size() - at, 1 + Below(16));
          input.erase(input.begin() + static_cast<long>(at),
                      input.begin() + static_cast<long>(at + count));
        }
        break;
      case 4: {  // a piece of another input
        const Bytes& other = corpus[Below(corpus.size())];
        const std::size_t from = Below(other.size() + 1);
        const std::size_t count = Below(other.size() - from + 1);
        input.insert(input.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                     other.begin() + static_cast<long>(from + count));
        break;
      }
      default: {  // a piece of itself repeated, for long lines and many lines
        const std::size_t count = Below(std::min<std::size_t>(input.size() - at, 64) + 1);
        Bytes piece(input.begin() + static_cast<long>(at),
                    input.begin() + static_cast<long>(at + count));
        for (std::size_t r = Below(32); r > 0; --r) {
          input.insert(input.begin() + static_cast<long>(at), piece.begin(), piece.end());
        }
        break;
      }
    }
  }

  std::mt19937 random_;
  std::size_t maxLength_;
};

}  // namespace

int main(int argc, char** argv) {
  std::size_t runs = 2000;
  unsigned seed = 1;
  std::size_t maxLength = 4096;
  std::vector<std::filesystem::path> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::stoul(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (arg == "--max-len" && i + 1 < argc) {
      maxLength = std::stoul(argv[++i]);
    } else {
      folders.emplace_back(arg);
    }
  }
  const std::string target = std::filesystem::path(argv[0]).filename().string();
  std::snprintf(failureName, sizeof failureName, "fuzz-failure-%s", target.c_str());
  ::signal(SIGABRT, WriteFailure);
  ::signal(SIGSEGV, WriteFailure);

  std::vector<std::filesystem::path> files;
  for (const auto& folder : folders) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());  // the same order, so the same random inputs
  std::vector<Bytes> corpus;
  for (const auto& file : files) {
    corpus.push_back(ReadFile(file));
    Run(corpus.back());
  }
  Mutator mutator(seed, maxLength);
  for (std::size_t i = 0; i < runs; ++i) Run(mutator.Next(corpus));
  std::printf("%s: %zu corpus inputs and %zu made ones (seed %u) passed\n", target.c_str(),
              corpus.size(), runs, seed);
  return 0;
}
