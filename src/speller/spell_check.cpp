// The spell-check run: reading the words, comparing them with the word lists, loading the
// result.

#include "speller/spell_check.h"

#include <algorithm>
#include <optional>
#include <string>

#include "documents/document_file.h"
#include "speller/possible_errors.h"
#include "speller/spelling_results.h"
#include "speller/word_reader.h"
#include "speller/word_table.h"
#include "files/directory_listing.h"
#include "files/text_reader.h"
#include "files/work_file.h"

namespace scrivo {

namespace {

constexpr std::string_view kWorkFile = "scvtemp.spl";
constexpr std::string_view kResultFile = "scvtemp.mis";
constexpr std::string_view kResultFileCreated = "scvtemp.MIS";
constexpr std::string_view kMainDictionary = "scspell.DIC";
constexpr std::string_view kUserDictionary = "scuser.dic";
constexpr std::string_view kUserDictionaryOpened = "scuser.DIC";
constexpr char kEndOfFileByte = 26;
constexpr int kFirstPassColumn = 20;
constexpr int kSecondPassColumn = 28;
constexpr int kViewportWidth = 54;

void WriteAt(Console& console, int x, int y, std::string_view text) {
  console.GotoXY(x, y);
  console.WriteText(text);
}

void NumberAt(Console& console, int x, int y, long value) {
  console.GotoXY(x, y);
  console.WriteNumber(value);
}

void ClearTitleRow(Console& console) { WriteAt(console, 2, 1, std::string(53, ' ')); }

// The name of the word list being read, shortened from the front when it would run past the
// second row of the popup and over the counters.
std::string ShownName(std::string_view name) {
  constexpr std::size_t kRoom = 2 * kViewportWidth - 1 - 18;
  if (name.size() <= kRoom) return std::string(name);
  return "..." + std::string(name.substr(name.size() - (kRoom - 3)));
}

// Reads a key, an extended key whole.
void ReadWholeKey(Machine& machine) {
  if (machine.ReadKey() == kExtendedKeyPrefix) machine.ReadKey();
}

// Opens a word list under its plain name in the current directory, else under the full name
// found along the search path, whatever its length. The name used, or empty when neither opens.
std::string OpenWordList(EditorState& state, TextReader& file, std::string_view plainName) {
  DosFiles& files = state.files;
  UncheckedIo unchecked(files);
  if (file.OpenForReading(plainName) == 0) return std::string(plainName);
  files.ClearError();
  std::string found = state.fileSearch.FindOnPath(plainName);
  if (file.OpenForReading(found) == 0) return found;
  files.ClearError();
  return {};
}

bool UserDictionaryExists(EditorState& state) {
  FileSearch& search = state.fileSearch;
  bool exists = search.FileExists(kUserDictionary) ||
                search.FindOnPath(kUserDictionary) != kNotOnPath;
  search.workFile().Abandon();
  return exists;
}

// One pass of the run: a word table filled from a text file and compared with a word list.
class SpellPass {
 public:
  SpellPass(EditorState& state, int counterColumn)
      : state_(state), console_(state.console()), table_(state.machine.memory()),
        counterColumn_(counterColumn) {}

  // False (after the no-memory message) when the run must stop.
  bool Start() {
    if (table_.Start()) return true;
    ShowNoMemory(state_);
    return false;
  }

  // Every word of two or more letters of the file; false when the run must stop.
  bool ReadWords(TextReader& text) {
    while (!text.AtEndOfFile()) {
      std::string word = ReadWord(text);
      if (word.size() < 2) continue;
      WordTable::Insertion result = table_.InsertWord(word);
      if (result == WordTable::Insertion::kNoRoom) {
        ShowNoMemory(state_);
        return false;
      }
      if (result == WordTable::Insertion::kAdded) {
        NumberAt(console_, counterColumn_, 3, table_.wordCount());
        state_.machine.ShowProgress();
      }
    }
    return true;
  }

  // Writes to `result` every word of the table that the word list lacks, then the end byte.
  // The list is read once, forwards.
  void Compare(TextReader& wordList, TextFile& result) {
    // A view into the list's buffer, valid until the next line is read.
    std::string_view dictionaryWord;
    state_.machine.ShowScreen();  // "CHECKING AGAINST:" is in sight while the list is read
    for (int i = 1; i < table_.wordCount(); ++i) {
      NumberAt(console_, counterColumn_, 5, i);
      state_.machine.ShowProgress();
      std::string_view word = table_.Word(i);
      while (WordBefore(dictionaryWord, word) && !wordList.AtEndOfFile()) {
        dictionaryWord = wordList.ReadLineView(kMaxWordLength);
      }
      if (dictionaryWord != word) result.WriteLine(word);
    }
    wordList.CloseFile();
    result.WriteText(std::string_view(&kEndOfFileByte, 1));
    result.CloseFile();
  }

 private:
  EditorState& state_;
  Console& console_;
  WordTable table_;
  int counterColumn_;
};

void ShowCheckingAgainst(Console& console, std::string_view name) {
  ClearTitleRow(console);
  // A long name runs on into the second row, which must not keep the end of the last one.
  console.GotoXY(1, 2);
  console.ClearToLineEnd();
  WriteAt(console, 2, 1, "CHECKING AGAINST: " + ShownName(name));
}

void ShowMissingMainDictionary(EditorState& state) {
  Console& console = state.console();
  console.ClearViewport();
  console.WriteLine("Unable to locate the scspell.DIC.");
  console.WriteLine();
  console.WriteLine("You must have scspell.DIC in the current path");
  console.WriteLine("or in the current directory to check spelling!");
  console.WriteLine();
  console.WriteText("Press any key to continue ...");
  ReadWholeKey(state.machine);
  Spelling(state).spellStatus = SpellStatus::kAbandoned;
}

// A work file that could not be made or read back (a read-only file or another user's under
// its name, a full disk) stops the run; the editor goes on.
void ShowWorkFileTrouble(EditorState& state, std::string_view name, int error, bool writing) {
  Console& console = state.console();
  console.ClearViewport();
  state.toolkit.Beep();
  console.WriteLine();
  console.WriteLine(std::string(" Sorry, I cannot ") + (writing ? "write" : "read") +
                    " the work file " + UpperCase(name) + ".");
  console.WriteLine(" It is read-only or another user's, or the disk");
  console.WriteLine(" refused it (DOS error " + std::to_string(error) + ").");
  console.WriteLine();
  console.WriteText(" Press any key to return ....");
  Spelling(state).spellStatus = SpellStatus::kAbandoned;
  state.toolkit.WaitForKey();
}

bool OpenWorkFile(EditorState& state, TextReader& reader, std::string_view name) {
  DosFiles& files = state.files;
  UncheckedIo unchecked(files);
  const int error = reader.OpenWorkFileForReading(name);
  if (error == 0) return true;
  ShowWorkFileTrouble(state, name, error, false);
  return false;
}

bool CreateResultFile(EditorState& state, TextFile& result) {
  DosFiles& files = state.files;
  UncheckedIo unchecked(files);
  const int error = CreateWorkFile(result, files, kResultFileCreated);
  if (error == 0) return true;
  ShowWorkFileTrouble(state, kResultFile, error, true);
  return false;
}

// Esc stopped the reading of a word list: no result stands.
void ShowListNotRead(EditorState& state, std::string_view name) {
  RemoveWorkFile(state.files, kResultFile);
  Console& console = state.console();
  console.ClearViewport();
  state.toolkit.Beep();
  console.WriteLine();
  console.WriteLine(" Sorry, the reading of " + ShownName(name) + " was stopped.");
  console.WriteLine(" The spelling of this document was not checked.");
  console.WriteLine();
  console.WriteText(" Press any key to return ....");
  Spelling(state).spellStatus = SpellStatus::kAbandoned;
  state.toolkit.WaitForKey();
}

// Compares the pass's words with the word list `name` open in `wordList`, which `waiting`
// watches; false (after the message) when the user stopped the reading.
bool CompareWithList(EditorState& state, SpellPass& pass, TextReader& wordList,
                     std::optional<Waiting>& waiting, std::string_view name) {
  TextFile result(state.files);
  if (!CreateResultFile(state, result)) return false;
  ShowCheckingAgainst(state.console(), name);
  pass.Compare(wordList, result);
  const bool stopped = wordList.stopped();
  waiting.reset();  // what the notice covered comes back before the message
  if (stopped) ShowListNotRead(state, name);
  return !stopped;
}

// The first pass: the document's words against the main word list. False when the run
// stopped.
bool CheckDocumentWords(EditorState& state) {
  Console& console = state.console();
  TextReader text(state.files);
  console.ClearViewport();
  if (!OpenWorkFile(state, text, kWorkFile)) {
    RemoveWorkFile(state.files, kWorkFile);
    return false;
  }
  console.ClearViewport();
  WriteAt(console, 18, 1, "READING CURRENT FILE");
  WriteAt(console, 1, 3, "SORTING         : ");
  WriteAt(console, 1, 5, "VERIFYING       : ");

  SpellPass pass(state, kFirstPassColumn);
  bool complete = pass.Start() && pass.ReadWords(text);
  text.CloseFile();
  RemoveWorkFile(state.files, kWorkFile);
  if (!complete) return false;

  // A list can be as long as the disk, or never end: its reading is watched, as a program's.
  std::optional<Waiting> waiting(&state.machine.waitWatch());
  TextReader wordList(state.files);
  wordList.WatchWith(&*waiting);
  std::string name = OpenWordList(state, wordList, kMainDictionary);
  if (wordList.stopped()) {
    waiting.reset();
    ShowListNotRead(state, kMainDictionary);
    return false;
  }
  if (name.empty()) {
    waiting.reset();
    ShowMissingMainDictionary(state);
    return false;
  }
  return CompareWithList(state, pass, wordList, waiting, name);
}

// The second pass: the remaining words against the user's word list. False when the run
// stopped without a result.
bool CheckRemainingWords(EditorState& state) {
  Console& console = state.console();
  TextReader remaining(state.files);
  if (!OpenWorkFile(state, remaining, kResultFile)) return false;
  SpellPass pass(state, kSecondPassColumn);
  if (!pass.Start()) return false;
  ClearTitleRow(console);
  WriteAt(console, 10, 1, "READING REMAINING POSSIBLE ERRORS");
  bool complete = pass.ReadWords(remaining);
  remaining.CloseFile();
  if (!complete) return false;

  std::optional<Waiting> waiting(&state.machine.waitWatch());
  TextReader wordList(state.files);
  wordList.WatchWith(&*waiting);
  std::string name = OpenWordList(state, wordList, kUserDictionaryOpened);
  if (wordList.stopped()) {
    waiting.reset();
    ShowListNotRead(state, kUserDictionaryOpened);
    return false;
  }
  if (name.empty()) return true;  // gone since it was found: the first result stands
  return CompareWithList(state, pass, wordList, waiting, name);
}

// The document as the work file "scvtemp.spl", lines 1..lastLine; a failure has been
// reported in the popup.
bool WriteWorkFile(EditorState& state) { return WriteWorkDocument(state, kWorkFile); }

// Releases the run's memory however the command ends.
class PoolMark {
 public:
  explicit PoolMark(MemoryPool& pool) : pool_(pool), mark_(pool.HeapMark()) {}
  ~PoolMark() { pool_.HeapRelease(mark_); }
  PoolMark(const PoolMark&) = delete;
  PoolMark& operator=(const PoolMark&) = delete;

 private:
  MemoryPool& pool_;
  MemoryPool::Mark mark_;
};

}  // namespace

void ShowNoMemory(EditorState& state) {
  Console& console = state.console();
  console.ClearViewport();
  state.toolkit.Beep();
  console.WriteLine();
  console.WriteLine(" Sorry, you do not have enough free memory available");
  console.WriteLine(" to spell check this document.");
  console.WriteLine();
  console.WriteText(" Press any key to return ....");
  Spelling(state).spellStatus = SpellStatus::kAbandoned;
  state.toolkit.WaitForKey();
}

void CheckSpelling(EditorState& state) {
  if (!CheckDocumentWords(state)) {
    Spelling(state).spellStatus = SpellStatus::kAbandoned;
    return;
  }
  if (UserDictionaryExists(state) && !CheckRemainingWords(state)) {
    Spelling(state).spellStatus = SpellStatus::kAbandoned;
  }
}

bool LoadPossibleErrors(EditorState& state) {
  TextFile file(state.files);
  {
    UncheckedIo unchecked(state.files);
    const bool opened = file.OpenWorkFileForReading(kResultFile) == 0;
    state.files.ClearError();
    if (!opened) return false;
  }
  SpellingResults& spelling = Spelling(state);
  for (auto& entry : spelling.possibleErrors) entry.clear();
  int count = 0;
  bool more = true;
  while (more) {
    std::string line = file.ReadLine(kMaxWordLength);
    // Only the first 300 words have a place; the rest of a longer result is skipped.
    if (count < kPossibleErrorEntries) spelling.possibleErrors[static_cast<std::size_t>(++count)] = line;
    more = !file.AtEndOfFile();
  }
  file.CloseFile();
  RemoveWorkFile(state.files, kResultFile);
  if (spelling.possibleErrors[1].empty()) count = 0;
  spelling.spellChecked = true;
  spelling.possibleErrorCount = count;
  return true;
}

void SpellCheckCommand(EditorState& state) {
  PoolMark mark(state.machine.memory());
  Spelling(state).spellStatus = SpellStatus::kCompleted;
  state.toolkit.OpenWindow(CommandPopup(0x30, 0x70), "SPELL CHECKER");
  // A work file that could not be written has been reported in the popup already.
  if (WriteWorkFile(state)) {
    CheckSpelling(state);
  } else {
    Spelling(state).spellStatus = SpellStatus::kAbandoned;
  }
  state.toolkit.CloseWindow();
  if (Spelling(state).spellStatus == SpellStatus::kAbandoned) return;
  if (!LoadPossibleErrors(state)) return;
  PossibleErrorsCommand(state);
}

}  // namespace scrivo
