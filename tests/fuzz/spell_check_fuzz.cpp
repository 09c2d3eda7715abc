// The word reader and the spell-check pass: any bytes as the document's work file, the main
// word list and the user's word list, through the real run. The words read must follow the
// word rules; the result must be ascending, end with the end byte, and, when the word lists
// are in order, hold exactly the document's words that neither list holds.

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "speller/spelling_results.h"
#include "../support/editor_run.h"
#include "fuzz_support.h"
#include "speller/spell_check.h"
#include "speller/word_reader.h"
#include "speller/word_table.h"
#include "files/text_reader.h"

namespace scrivo {
namespace {

using WordSet = std::set<std::string, decltype(&WordBefore)>;

WordSet EmptySet() { return WordSet(&WordBefore); }

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

void CheckWordRules(const std::string& word) {
  FUZZ_CHECK(word.size() <= kMaxWordLength);
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '\'') {
      FUZZ_CHECK(i > 0 && i + 1 < word.size() && IsLetter(word[i - 1]) && IsLetter(word[i + 1]));
    } else {
      FUZZ_CHECK(IsLetter(word[i]));
    }
  }
}

// The words of two letters or more that a pass reads from the named file.
WordSet WordsOf(testing::EditorRun& run, std::string_view name) {
  WordSet words = EmptySet();
  TextReader reader(run.state.files);
  FUZZ_CHECK(reader.OpenForReading(name) == 0);
  while (!reader.AtEndOfFile()) {
    const std::string word = ReadWord(reader);
    CheckWordRules(word);
    if (word.size() >= 2) words.insert(word);
  }
  reader.CloseFile();
  return words;
}

// The list's lines as a checker compares them (16 characters), put in order, each ended
// by CR LF or, as a list made on POSIX, by LF.
std::string InOrder(std::string_view bytes, WordSet& lines, std::string_view lineEnd) {
  std::vector<std::string> sorted;
  for (std::string line : fuzz::LinesOf(bytes)) {
    if (line.size() > kMaxWordLength) line.resize(kMaxWordLength);
    sorted.push_back(line);
    lines.insert(line);
  }
  std::sort(sorted.begin(), sorted.end(), &WordBefore);
  std::string file;
  for (const std::string& line : sorted) file += line + std::string(lineEnd);
  return file;
}

}  // namespace
}  // namespace scrivo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scrivo;
  fuzz::InputParts input(data, size);
  const std::uint8_t choice = input.Byte();
  const bool inOrder = (choice & 1) != 0;
  const bool userList = (choice & 2) != 0;
  const std::string_view lineEnd = (choice & 4) != 0 ? "\n" : "\r\n";
  const std::string_view document = input.Part(fuzz::kFileSeparator);
  std::string mainList(input.Part(fuzz::kFileSeparator));
  std::string userWords(input.Rest());

  // One started editor serves every input: a run changes only its files and the pool,
  // which is given back afterwards.
  static scrivo::testing::EditorRun run;
  static const bool started = (run.Run(KeyScript()), true);
  (void)started;
  MemoryPool& pool = run.machine.memory();
  const MemoryPool::Mark mark = pool.HeapMark();
  struct Release {
    MemoryPool& pool;
    MemoryPool::Mark mark;
    ~Release() { pool.HeapRelease(mark); }
  } release{pool, mark};
  const int depth = run.state.toolkit.windowDepth();
  for (const char* name : {"scvtemp.spl", "scvtemp.MIS", "scuser.dic"}) {
    std::remove(run.folder.File(name).c_str());
  }
  WordSet mainLines = EmptySet(), userLines = EmptySet();
  if (inOrder) {
    mainList = InOrder(mainList, mainLines, lineEnd);
    userWords = InOrder(userWords, userLines, lineEnd);
  }
  run.folder.Write("scvtemp.spl", document);
  run.folder.Write("scspell.DIC", mainList);
  if (userList) run.folder.Write("scuser.dic", userWords);
  const WordSet documentWords = WordsOf(run, "scvtemp.spl");

  Spelling(run.state).spellStatus = SpellStatus::kCompleted;
  run.state.toolkit.OpenWindow(11, 7, 66, 17, 0x30, 0x70, 2, 1, 1, "SPELL CHECKER");
  try {
    CheckSpelling(run.state);
  } catch (const ScriptEnded&) {
    // Only the no-memory message waits for a key, and only a full table brings it.
    FUZZ_CHECK(documentWords.size() + 1 >= WordTable::kEntries);
    run.state.toolkit.CloseWindow();
    return 0;
  }
  run.state.toolkit.CloseWindow();
  FUZZ_CHECK(run.state.toolkit.windowDepth() == depth);
  FUZZ_CHECK(Spelling(run.state).spellStatus == SpellStatus::kCompleted);
  FUZZ_CHECK(!run.folder.Holds("scvtemp.spl"));

  const std::string result = run.folder.Read("scvtemp.MIS");
  FUZZ_CHECK(!result.empty() && result.back() == '\x1A');
  std::vector<std::string> found;
  std::string_view rest(result.data(), result.size() - 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    FUZZ_CHECK(end != std::string_view::npos);
    found.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  for (std::size_t i = 0; i < found.size(); ++i) {
    FUZZ_CHECK(documentWords.count(found[i]) == 1);
    if (i > 0) FUZZ_CHECK(WordBefore(found[i - 1], found[i]));
  }
  // The list the user is shown: the first 300 words of the result.
  FUZZ_CHECK(LoadPossibleErrors(run.state));
  const std::size_t shown = std::min<std::size_t>(found.size(), kPossibleErrorEntries);
  FUZZ_CHECK(Spelling(run.state).possibleErrorCount == static_cast<int>(shown));
  for (std::size_t i = 0; i < shown; ++i) {
    FUZZ_CHECK(Spelling(run.state).possibleErrors[i + 1] == found[i]);
  }
  FUZZ_CHECK(!run.folder.Holds("scvtemp.mis") && !run.folder.Holds("scvtemp.MIS"));
  if (inOrder) {
    std::vector<std::string> expected;
    for (const std::string& word : documentWords) {
      if (mainLines.count(word) == 0 && (!userList || userLines.count(word) == 0)) {
        expected.push_back(word);
      }
    }
    FUZZ_CHECK(found == expected);
  }
  return 0;
}
