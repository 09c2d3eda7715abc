// The merge of the user dictionary update: one to three word lists of any bytes. When the
// lists are in order the output is their union, ascending, each word once; whatever they
// hold, the output holds only their lines, never one twice in a row, none empty or longer
// than the widest line kept.

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "fuzz_support.h"
#include "speller/word_list_merge.h"
#include "files/text_file.h"

namespace scrivo {
namespace {

// The list's lines cut to a word's longest, in byte order, as a list of the program's.
std::string InOrder(std::string_view bytes, std::set<std::string>& words) {
  std::vector<std::string> lines;
  for (std::string line : fuzz::LinesOf(bytes)) {
    if (line.size() > 16) line.resize(16);
    lines.push_back(line);
    if (!line.empty()) words.insert(line);
  }
  std::sort(lines.begin(), lines.end());
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

std::vector<std::string> OutputLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    FUZZ_CHECK(end != std::string_view::npos);
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace
}  // namespace scrivo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scrivo;
  fuzz::InputParts input(data, size);
  const std::uint8_t choice = input.Byte();
  const bool inOrder = (choice & 1) != 0;
  const int listCount = 1 + (choice >> 1) % 3;

  scrivo::testing::TempFolder folder;
  DosFiles files(folder.path(), [](int) { FUZZ_CHECK(false); });
  std::set<std::string> union_;
  std::string allInput;
  std::vector<std::unique_ptr<TextFile>> lists;
  for (int i = 0; i < listCount; ++i) {
    std::string bytes(i + 1 < listCount ? input.Part(fuzz::kFileSeparator) : input.Rest());
    if (inOrder) bytes = InOrder(bytes, union_);
    allInput += bytes;
    const std::string name = "LIST" + std::to_string(i);
    folder.Write(name, bytes);
    lists.push_back(std::make_unique<TextFile>(files));
    FUZZ_CHECK(lists.back()->OpenForReading(name) == 0);
  }
  std::vector<TextFile*> pointers;
  for (auto& list : lists) pointers.push_back(list.get());
  TextFile out(files);
  bool taken = false;
  FUZZ_CHECK(out.CreateNewForWriting("OUT", taken) == 0);
  {
    UncheckedIo unchecked(files);
    FUZZ_CHECK(MergeWordLists(files, pointers, out) == 0);
  }
  FUZZ_CHECK(out.CloseFile() == 0);
  for (auto& list : lists) list->CloseFile();

  const std::vector<std::string> lines = OutputLines(folder.Read("OUT"));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(!lines[i].empty() && lines[i].size() <= 24);
    FUZZ_CHECK(allInput.find(lines[i]) != std::string::npos);
    if (i > 0) FUZZ_CHECK(lines[i - 1] != lines[i]);
  }
  if (inOrder) {
    FUZZ_CHECK(std::is_sorted(lines.begin(), lines.end()));
    FUZZ_CHECK(std::set<std::string>(lines.begin(), lines.end()) == union_);
    FUZZ_CHECK(lines.size() == union_.size());
  }
  return 0;
}
