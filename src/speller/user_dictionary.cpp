#include "speller/user_dictionary.h"

#include <time.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "screen/answer_keys.h"
#include "screen/fitted_text.h"
#include "speller/spelling_results.h"
#include "speller/word_list_merge.h"
#include "files/file_replace.h"
#include "files/folder_lock.h"
#include "files/owned_links.h"
#include "files/safe_save.h"
#include "files/work_file.h"

namespace scrivo {

namespace {

constexpr std::string_view kUpdateFile = "scuser.upd";
constexpr std::string_view kBackupFile = "scuser.di$";
constexpr std::string_view kUserDictionary = "scuser.dic";
constexpr std::uint8_t kWarningColour = 12;  // light red
constexpr std::size_t kBackupLineWidth = 255;
constexpr int kLockViolation = 33;  // what DOS said of a file another program had locked
constexpr std::uint8_t kEscape = 27;
constexpr long kLockPollNanoseconds = 20'000'000;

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

// `lockedName` is the file that could not be handled: the backup or the dictionary. The
// message runs over the popup's five rows, its words kept whole on each.
void ReportLockedFile(EditorState& state, std::string_view lockedName, int error) {
  Console& console = state.console();
  console.ClearViewport();
  const std::string message =
      "Something is wrong, I can't write the new file. The disk is probably write protected "
      "or else the file " + std::string(lockedName) + " is locked. I/O Error number is " +
      std::to_string(error) + ".  Aborting.";
  const Viewport& viewport = console.viewport();
  // One column short of the edge: a row written to its end would move the cursor on.
  const std::vector<std::string> rows =
      WordWrapped(message, static_cast<std::size_t>(viewport.x2 - viewport.x1));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i + 1 < rows.size()) {
      console.WriteLine(rows[i]);
    } else {
      console.WriteText(rows[i]);
    }
  }
  ReadWholeKey(state.machine);
}

// What the update functions give when the user stopped the reading of a list (Esc at the
// notice): no DOS error, and nothing was replaced.
constexpr int kReadingStopped = -1;

// The update was stopped while a list was read: the dictionary is as it was.
void ReportStoppedUpdate(EditorState& state) {
  Console& console = state.console();
  console.ClearViewport();
  console.WriteLine();
  console.WriteLine("The reading of a word list was stopped.");
  console.WriteLine("SCUSER.DIC is as it was.");
  console.WriteLine("Aborting SCUSER.DIC update routine.");
  console.WriteText("Press any key to return...");
  ReadWholeKey(state.machine);
}

bool AnyStopped(std::span<TextFile* const> lists) {
  for (TextFile* list : lists) {
    if (list->reader().stopped()) return true;
  }
  return false;
}

// Writes the list's words to "scuser.upd"; false when the file could not be written.
bool WriteUpdateFile(EditorState& state) {
  DosFiles& files = state.files;
  UncheckedIo unchecked(files);
  TextFile update(files);
  bool written = CreateWorkFile(update, files, kUpdateFile) == 0;
  const SpellingResults& spelling = Spelling(state);
  for (int i = 1; written && i <= spelling.possibleErrorCount; ++i) {
    written = update.WriteLine(spelling.possibleErrors[static_cast<std::size_t>(i)]) == 0;
  }
  written = written && update.CloseFile() == 0;
  files.ClearError();
  if (!written && update.isOpen()) {
    update.Abandon();
    RemoveWorkFile(files, kUpdateFile);
  }
  return written;
}

// The user dictionary: in the current directory, else the one found along the search path,
// else a new one in the current directory. `exists` tells whether there is one to read.
std::string LocateDictionary(FileSearch& search, bool& exists) {
  exists = true;
  std::string name(kUserDictionary);
  if (!search.FileExists(name)) {
    name = search.FindOnPath(kUserDictionary);
    if (name == kNotOnPath) {
      name = kUserDictionary;
      exists = false;
    }
  }
  search.workFile().Abandon();
  return name;
}

// Copies the old dictionary to the backup, line by line, through a temporary file, so a
// backup that exists is always whole; 0 or the DOS error. The name is free: the backup is
// made new, never through a link.
int WriteBackup(DosFiles& files, std::string_view dictionaryName, Waiting& waiting) {
  TextFile source(files);
  source.reader().WatchWith(&waiting);
  SafeFileWriter backup(files);
  int error = source.OpenForReading(dictionaryName);
  if (error == 0) error = backup.BeginNew(kBackupFile);
  while (error == 0 && !source.AtEndOfFile()) {
    std::string line = source.ReadLine(kBackupLineWidth);
    error = files.LastIoError();
    if (error == 0) error = backup.file().WriteLine(line);
  }
  if (error != 0) return error;
  // A backup that is not whole is no backup: it is abandoned with the writer.
  if (source.reader().stopped()) return kReadingStopped;
  return backup.Commit();
}

// A backup already there is the old dictionary of an update that did not finish: it is
// opened in `backup` to join the merge when it is a plain file of the user's. A link of that
// name is removed, never read. 0, or the DOS error of a backup that is anything else.
int OpenLeftoverBackup(DosFiles& files, TextFile& backup) {
  const int error = backup.OpenWorkFileForReading(kBackupFile);
  if (error == 0 || error == dos_error::kFileNotFound) return 0;
  return ClearWorkFileName(files, kBackupFile);
}

// The dictionary as F2 would refuse it: read-only, or a link that another user made.
void ReportRefusedDictionary(EditorState& state, std::string_view why) {
  Console& console = state.console();
  console.ClearViewport();
  state.toolkit.Beep();
  console.WriteLine();
  console.WriteLine(">>SCUSER.DIC<< " + std::string(why));
  console.WriteLine("           UPDATE ABORTED!");
  console.WriteLine();
  console.WriteText("Press any key to return...");
  ReadWholeKey(state.machine);
}

// Writes the merge of the lists over the dictionary through a temporary file beside it;
// 0 or the DOS error, and then the dictionary is as it was.
int WriteNewDictionary(DosFiles& files, std::string_view dictionaryName,
                       std::span<TextFile* const> lists) {
  SafeFileWriter writer(files);
  int error = writer.Begin(dictionaryName);
  if (error == 0) error = MergeWordLists(files, lists, writer.file());
  if (error != 0) return error;
  // A list read only in part would lose the rest of its words.
  if (AnyStopped(lists)) return kReadingStopped;
  return writer.Commit();
}

// The file the dictionary's name leads to: the one a link (of the user's) points at, since
// that is the file replaced.
FollowedPath DictionaryFile(EditorState& state) {
  bool exists = false;
  return FollowOwnedLinks(state.files.Resolve(LocateDictionary(state.fileSearch, exists)));
}

// The folders whose files an update writes: the current one (the update file and the backup)
// and the one where the dictionary is replaced, wherever links to it lie.
std::vector<std::string> UpdatedFolders(EditorState& state) {
  std::vector<std::string> folders{state.files.posixCurrentDirectory()};
  const FollowedPath dictionary = DictionaryFile(state);
  if (dictionary.walk == LinkWalk::kFollowed) folders.push_back(FolderOf(dictionary.path));
  return folders;
}

// Waits while another process updates the same dictionary, showing so; Esc gives up (false).
// A folder that cannot be locked at all is no reason to refuse the update.
bool LockForUpdate(EditorState& state, FolderLock& lock) {
  const std::vector<std::string> folders = UpdatedFolders(state);
  bool shown = false;
  for (;;) {
    const FolderLock::Outcome outcome = lock.TryLock(folders);
    if (outcome != FolderLock::Outcome::kBusy) {
      if (shown) {
        state.console().GotoXY(1, 4);
        state.console().ClearToLineEnd();
      }
      return true;
    }
    if (!shown) {
      state.console().GotoXY(1, 4);
      state.console().WriteText("Another update is running. Esc stops.");
      shown = true;
    }
    while (state.machine.KeyPressed()) {
      if (ReadWholeKey(state.machine) == kEscape) return false;
    }
    const timespec poll{0, kLockPollNanoseconds};
    nanosleep(&poll, nullptr);
  }
}

// Until dismissed, takes back what an update that failed would leave: the update file, and
// the backup the update made itself. A backup that an earlier update left holds that one's
// old dictionary, and stays for the next update to merge.
class UpdateLeftovers {
 public:
  UpdateLeftovers(DosFiles& files, std::initializer_list<TextFile*> lists)
      : files_(files), lists_(lists) {}
  ~UpdateLeftovers() {
    if (dismissed_) return;
    for (TextFile* list : lists_) list->Abandon();
    RemoveWorkFile(files_, kUpdateFile);
    if (madeBackup_) RemoveWorkFile(files_, kBackupFile);
    files_.ClearError();
  }
  UpdateLeftovers(const UpdateLeftovers&) = delete;
  UpdateLeftovers& operator=(const UpdateLeftovers&) = delete;
  void MadeBackup() { madeBackup_ = true; }
  void Dismiss() { dismissed_ = true; }

 private:
  DosFiles& files_;
  std::vector<TextFile*> lists_;
  bool madeBackup_ = false;
  bool dismissed_ = false;
};

}  // namespace

void MergeUserDictionary(EditorState& state) {
  Console& console = state.console();
  DosFiles& files = state.files;
  console.ClearViewport();
  UncheckedIo unchecked(files);
  files.ClearError();

  // A list can be as long as the disk: its reading is watched, as a program's wait is.
  Waiting waiting(&state.machine.waitWatch());
  TextFile update(files), backup(files), dictionary(files);
  for (TextFile* list : {&update, &backup, &dictionary}) list->reader().WatchWith(&waiting);
  UpdateLeftovers leftovers(files, {&update, &backup, &dictionary});
  if (update.OpenWorkFileForReading(kUpdateFile) != 0) {
    ReportUnwritableUpdate(state);
    return;
  }
  bool dictionaryExists = false;
  std::string dictionaryName = LocateDictionary(state.fileSearch, dictionaryExists);

  // Neither read nor written: it could lead to any file of the user's.
  const bool foreignLink = DictionaryFile(state).walk == LinkWalk::kForeignLink;
  std::uint8_t attributes = 0;
  const bool readOnly = !foreignLink && dictionaryExists &&
                        files.GetFileAttributes(dictionaryName, attributes) == 0 &&
                        (attributes & file_attribute::kReadOnly) != 0;
  if (foreignLink || readOnly) {
    files.ClearError();
    ReportRefusedDictionary(state,
                            foreignLink ? "IS A LINK OF ANOTHER USER!" : "IS A READ ONLY FILE!");
    return;
  }

  // The words of a leftover backup join the merge; otherwise the old dictionary is copied to
  // the backup first.
  std::vector<TextFile*> lists;
  if (int error = OpenLeftoverBackup(files, backup); error != 0) {
    ReportLockedFile(state, kBackupFile, error);
    return;
  }
  if (backup.isOpen()) {
    lists.push_back(&backup);
  } else if (dictionaryExists) {
    if (int error = WriteBackup(files, dictionaryName, waiting); error != 0) {
      if (error == kReadingStopped) {
        ReportStoppedUpdate(state);
      } else {
        ReportLockedFile(state, kBackupFile, error);
      }
      return;
    }
    leftovers.MadeBackup();
  }
  if (dictionaryExists) {
    if (int error = dictionary.OpenForReading(dictionaryName); error != 0) {
      ReportLockedFile(state, kUserDictionary, error);
      return;
    }
    lists.push_back(&dictionary);
  }
  lists.push_back(&update);

  console.GotoXY(7, 4);
  console.WriteText("UPDATING");
  if (int error = WriteNewDictionary(files, dictionaryName, lists); error != 0) {
    if (error == kReadingStopped) {
      ReportStoppedUpdate(state);
    } else {
      ReportLockedFile(state, kUserDictionary, error);
    }
    return;
  }
  leftovers.Dismiss();
  for (TextFile* list : lists) list->Abandon();
  RemoveWorkFile(files, kBackupFile);
  RemoveWorkFile(files, kUpdateFile);
  files.ClearError();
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
    // Held until the new dictionary is in place, so that no word of either update is lost.
    FolderLock lock;
    if (!LockForUpdate(state, lock)) {
      ReportLockedFile(state, kUserDictionary, kLockViolation);
    } else if (WriteUpdateFile(state)) {
      MergeUserDictionary(state);
    } else {
      ReportUnwritableUpdate(state);
    }
  }
  state.toolkit.CloseWindow();
}

}  // namespace scrivo
