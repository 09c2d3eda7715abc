#include "speller/user_dictionary.h"

#include <span>
#include <string>
#include <vector>

#include "speller/word_list_merge.h"
#include "system/safe_save.h"

namespace scrivo {

namespace {

constexpr std::string_view kUpdateFile = "scuser.upd";
constexpr std::string_view kBackupFile = "scuser.di$";
constexpr std::string_view kUserDictionary = "scuser.dic";
constexpr std::uint8_t kWarningColour = 12;  // light red
constexpr std::size_t kBackupLineWidth = 255;

std::uint8_t ReadWholeKey(Machine& machine) {
  std::uint8_t key = machine.ReadKey();
  if (key == kExtendedKeyPrefix) machine.ReadKey();
  return key;
}

bool Confirmed(EditorState& state) {
  Console& console = state.console();
  console.WriteLine("You are about to add the words remaining");
  console.WriteLine("on the \"POSSIBLE ERROR\" list to SCUSER");
  console.WriteLine("DICTIONARY. Be sure you want all of those");
  console.WriteLine("words to be considered \"correct\"!");
  console.SetTextColor(kWarningColour);
  console.WriteText("UPDATE SCUSER DICTIONARY? (Y/N) => ");
  std::uint8_t key = ReadWholeKey(state.machine);
  return key == 'Y' || key == 'y';
}

void ReportUnwritableUpdate(EditorState& state) {
  Console& console = state.console();
  console.ClearViewport();
  console.WriteLine();
  console.WriteLine("Something is amiss with your disk.");
  console.WriteLine("I cannot write the new file.");
  console.WriteLine("Aborting SCUSER.DIC update routine.");
  console.WriteText("Press any key to return...");
  ReadWholeKey(state.machine);
}

// `lockedName` is the file that could not be handled: the backup or the dictionary.
void ReportLockedFile(EditorState& state, std::string_view lockedName, int error) {
  Console& console = state.console();
  console.ClearViewport();
  console.WriteLine();
  console.WriteLine("Something is wrong, I can't write the new file.");
  console.WriteLine("The disk is probably write protected or else the");
  console.WriteLine("file " + std::string(lockedName) + " is locked.");
  console.WriteText("I/O Error number is " + std::to_string(error) + ".  Aborting.");
  ReadWholeKey(state.machine);
}

int ErrorOr(DosFiles& files, int fallback) {
  int error = files.LastIoError();
  return error != 0 ? error : fallback;
}

// Writes the list's words to "scuser.upd"; false when the file could not be written.
bool WriteUpdateFile(EditorState& state) {
  DosFiles& files = state.machine.files();
  UncheckedIo unchecked(files);
  TextFile update(files);
  bool written = update.OpenForWriting(kUpdateFile);
  for (int i = 1; written && i <= state.spelling.possibleErrorCount; ++i) {
    written = update.WriteLine(state.spelling.possibleErrors[static_cast<std::size_t>(i)]);
  }
  written = written && update.CloseFile();
  files.LastIoError();
  if (!written) {
    update.Abandon();
    files.DeleteFile(kUpdateFile);
    files.LastIoError();
  }
  return written;
}

// The user dictionary: in the current directory, else the one found along the search path,
// else a new one in the current directory. `exists` tells whether there is one to read.
std::string LocateDictionary(WindowToolkit& toolkit, bool& exists) {
  exists = true;
  std::string name(kUserDictionary);
  if (!toolkit.FileExists(name)) {
    name = toolkit.FindOnPath(kUserDictionary);
    if (name == kNotOnPath) {
      name = kUserDictionary;
      exists = false;
    }
  }
  toolkit.workFile().Abandon();
  return name;
}

// Copies the old dictionary to the backup, line by line, through a temporary file, so a
// backup that exists is always whole; 0 or the DOS error.
int WriteBackup(DosFiles& files, std::string_view dictionaryName) {
  TextFile source(files);
  SafeFileWriter backup(files);
  if (!source.OpenForReading(dictionaryName)) return ErrorOr(files, dos_error::kReadFault);
  if (!backup.Begin(kBackupFile)) return ErrorOr(files, dos_error::kWriteFault);
  while (!source.AtEndOfFile()) {
    std::string line = source.ReadLine(kBackupLineWidth);
    int error = files.LastIoError();
    if (error != 0) return error;
    if (!backup.file().WriteLine(line)) return ErrorOr(files, dos_error::kWriteFault);
  }
  if (!backup.Commit()) return ErrorOr(files, dos_error::kWriteFault);
  return 0;
}

// Writes the merge of the lists over the dictionary through a temporary file beside it;
// 0 or the DOS error, and then the dictionary is as it was.
int WriteNewDictionary(DosFiles& files, std::string_view dictionaryName,
                       std::span<TextFile* const> lists) {
  SafeFileWriter writer(files);
  if (!writer.Begin(dictionaryName)) return ErrorOr(files, dos_error::kWriteFault);
  int error = MergeWordLists(files, lists, writer.file());
  if (error != 0) return error;
  if (!writer.Commit()) return ErrorOr(files, dos_error::kWriteFault);
  return 0;
}

}  // namespace

void MergeUserDictionary(EditorState& state) {
  Console& console = state.console();
  DosFiles& files = state.machine.files();
  console.ClearViewport();
  UncheckedIo unchecked(files);
  files.LastIoError();

  TextFile update(files), backup(files), dictionary(files);
  if (!update.OpenForReading(kUpdateFile)) {
    ReportUnwritableUpdate(state);
    return;
  }
  bool dictionaryExists = false;
  std::string dictionaryName = LocateDictionary(state.toolkit, dictionaryExists);

  // A backup already there is the old dictionary of an update that did not finish: its words
  // join the merge. Otherwise the old dictionary is copied to it first.
  std::vector<TextFile*> lists;
  if (state.toolkit.FileExists(kBackupFile)) {
    state.toolkit.workFile().Abandon();
    if (!backup.OpenForReading(kBackupFile)) {
      ReportLockedFile(state, kBackupFile, ErrorOr(files, dos_error::kAccessDenied));
      return;
    }
    lists.push_back(&backup);
  } else if (dictionaryExists) {
    if (int error = WriteBackup(files, dictionaryName); error != 0) {
      files.DeleteFile(kBackupFile);
      files.LastIoError();
      ReportLockedFile(state, kBackupFile, error);
      return;
    }
  }
  if (dictionaryExists) {
    if (!dictionary.OpenForReading(dictionaryName)) {
      ReportLockedFile(state, kUserDictionary, ErrorOr(files, dos_error::kAccessDenied));
      return;
    }
    lists.push_back(&dictionary);
  }
  lists.push_back(&update);

  console.GotoXY(7, 4);
  console.WriteText("UPDATING");
  if (int error = WriteNewDictionary(files, dictionaryName, lists); error != 0) {
    ReportLockedFile(state, kUserDictionary, error);
    return;
  }
  for (TextFile* list : lists) list->Abandon();
  files.DeleteFile(kBackupFile);
  files.DeleteFile(kUpdateFile);
  files.LastIoError();
}

void UpdateUserDictionary(EditorState& state) {
  state.toolkit.OpenWindow(
      PopupLook{.x1 = 17, .y1 = 9, .x2 = 60, .y2 = 15, .interiorAttribute = 0x50,
                .frameAttribute = 0x15},
      "SCUSER DICTIONARY UPDATE");
  if (Confirmed(state)) {
    Console& console = state.console();
    console.ClearViewport();
    console.WriteLine();
    console.WriteLine("   Updating:   SCUSER.DIC");
    if (WriteUpdateFile(state)) {
      MergeUserDictionary(state);
    } else {
      ReportUnwritableUpdate(state);
    }
  }
  state.toolkit.CloseWindow();
}

}  // namespace scrivo
