// Writing the Document to the file named by currentFileName: the name's checks, the messages
// of the SAVE popup, and the write itself, which replaces the old file only once the new one
// is complete on the disk.

#include <algorithm>
#include <string>

#include "screen/answer_keys.h"
#include "documents/document_file.h"
#include "documents/file_origin.h"
#include "files/user_state_folder.h"
#include "documents/file_name_entry.h"
#include "files/directory_listing.h"
#include "files/in_place_write.h"
#include "files/safe_save.h"
#include "editor/text_window.h"
#include "files/utf8_cp437.h"
#include "files/work_file.h"

namespace scrivo {

namespace {

enum class NameVerdict { kAccepted, kInvalid, kReadOnly };

constexpr std::string_view kSaveAborted =
    "                  SAVE ABORTED!                         ";

// What DOS would make of creating the name: the checks that need nothing to be created.
NameVerdict JudgeName(DosFiles& files, std::string_view name, EditorMode mode) {
  if (name.empty() || name.find(' ') != std::string_view::npos || !UsableFileName(name, mode)) {
    return NameVerdict::kInvalid;
  }
  std::uint8_t attributes = 0;
  files.GetFileAttributes(name, attributes);
  if ((attributes & file_attribute::kReadOnly) != 0) return NameVerdict::kReadOnly;
  // A folder, a device or a pipe cannot become a document file.
  if ((attributes & (file_attribute::kDirectory | file_attribute::kSystem)) != 0) {
    return NameVerdict::kInvalid;
  }
  std::string path;
  if (files.Resolve(name, path) != dos_error::kNone || HoldsWildcard(name)) {
    return NameVerdict::kInvalid;
  }
  return NameVerdict::kAccepted;
}

// The lines of a refused or failed save, under whatever the popup already shows.
void ReportNotSaved(EditorState& state, std::string_view reason, std::string_view detail) {
  Console& console = state.console();
  console.GotoXY(4, 3);
  state.toolkit.Beep();
  console.WriteLine();
  console.WriteLine(reason);
  console.WriteLine(detail);
  console.WriteLine(kSaveAborted);
  console.WriteText("                  Press any key....");
  ReadWholeKey(state.machine);
}

void ReportRefusedName(EditorState& state, std::string_view name, NameVerdict verdict) {
  std::string reason = "     >>" + std::string(name) +
                       (verdict == NameVerdict::kReadOnly ? "<< IS A READ ONLY FILE!"
                                                          : "<< IS PROBABLY AN INVALID FILENAME!");
  ReportNotSaved(state, reason, std::string(53, ' '));
}

void ReportFailedWrite(EditorState& state, std::string_view name, int error) {
  std::string reason =
      "     >>" + std::string(name) + "<< SAVE FAILED, DOS ERROR " + std::to_string(error) + "!";
  std::string detail = "     Nothing on the disk has been changed.";
  detail.resize(53, ' ');
  ReportNotSaved(state, reason, detail);
}

// The bytes of the document in a file of `format`. Scrivo's own format holds lines 1 to
// lastLine. A file that came in by the LF or UTF-8 rules gets its lines of text back and then
// the ending it had, not the empty lines the editor keeps behind the text, so that a file
// opened and saved unchanged is what it was.
std::string StoredDocument(const Document& document, const DocumentFormat& format) {
  int last = std::min(document.lastLine, kDocumentLines);
  const bool ownFormat = format == kScrivoFormat;
  if (!ownFormat) {
    while (last >= 1 && LineShown(document, last).empty()) --last;
  }
  std::string bytes;
  for (int n = 1; n <= last; ++n) bytes += StoredLine(LineShown(document, n), format);
  if (ownFormat) return bytes;
  const FileEnding& ending = document.fileEnding;
  for (int n = 0; n < ending.emptyLines; ++n) bytes += StoredLine("", format);
  if (!ending.lastLineEnded && ending.emptyLines == 0 && last >= 1) {
    bytes.erase(bytes.size() - StoredLine("", format).size());
  }
  return bytes;
}

struct WriteOutcome {
  int error = dos_error::kNone;
  bool refusedLink = false;  // the name is a link that another user made
  HeldFile written;          // the file the name holds once written
};

// Writes the document; no error when the file is complete on the disk.
WriteOutcome WriteLines(EditorState& state, std::string_view name, const DocumentFormat& format) {
  DosFiles& files = state.files;
  UncheckedIo unchecked(files);
  SafeFileWriter writer(files);
  writer.KeepOldTextIn(UserStateFolder(state.machine.environment()));
  int error = writer.Begin(name);
  if (error == 0) error = writer.file().WriteText(StoredDocument(state.document, format));
  if (error == 0) error = writer.Commit();
  WriteOutcome outcome;
  outcome.refusedLink = writer.refusedLink();
  if (error == 0) {
    outcome.written = HeldFile{writer.writtenDevice(), writer.writtenInode()};
    return outcome;
  }
  outcome.error = error;
  return outcome;
}

// A link of someone else's stands under the name: it could point at any file of the user's.
void ReportForeignLink(EditorState& state, std::string_view name) {
  std::string detail = "     It is another user's link: it is not followed.";
  detail.resize(53, ' ');
  ReportNotSaved(state, "     >>" + std::string(name) + "<< IS A LINK OF ANOTHER USER!", detail);
}

// Writes lines 1..lastLine to a new work file; 0 or the DOS error. A work file is erased a
// moment later, so it is written straight, without the flush to the disk that a saved
// document gets.
int WriteWorkLines(EditorState& state, std::string_view name) {
  DosFiles& files = state.files;
  UncheckedIo unchecked(files);
  TextFile file(files);
  int error = CreateWorkFile(file, files, name);
  const int last = std::min(state.document.lastLine, kDocumentLines);
  for (int n = 1; error == 0 && n <= last; ++n) {
    error = file.WriteText(StoredLine(state.line(n), kScrivoFormat));
  }
  if (error == 0) error = file.CloseFile();
  if (error == 0) return dos_error::kNone;
  if (file.isOpen()) {
    file.Abandon();
    RemoveWorkFile(files, name);
  }
  return error;
}

}  // namespace

bool ClearWorkFileOrReport(EditorState& state, std::string_view name) {
  bool readOnly = false;
  const int error = ClearWorkFileName(state.files, name, &readOnly);
  if (error == dos_error::kNone) return true;
  if (readOnly) {
    ReportRefusedName(state, name, NameVerdict::kReadOnly);
  } else {
    ReportFailedWrite(state, name, error);
  }
  return false;
}

bool WriteWorkDocument(EditorState& state, std::string_view name) {
  if (!ClearWorkFileOrReport(state, name)) return false;
  Console& console = state.console();
  console.GotoXY(6, 6);
  console.WriteText("            Save in progress.");
  const int error = WriteWorkLines(state, name);
  if (error != dos_error::kNone) {
    ReportFailedWrite(state, name, error);
    return false;
  }
  return true;
}

std::string StoredLine(std::string_view text, const DocumentFormat& format) {
  std::string bytes = format.encoding == TextEncoding::kUtf8 ? Utf8FromCp437(text)
                                                             : std::string(text);
  bytes += format.lineEnds == LineEnds::kLf ? "\n" : "\r\n";
  return bytes;
}

bool WriteDocumentFile(EditorState& state, std::string_view name, const DocumentFormat& format,
                       HeldFile* written) {
  NameVerdict verdict = JudgeName(state.files, name, state.mode);
  if (verdict != NameVerdict::kAccepted) {
    ReportRefusedName(state, name, verdict);
    return false;
  }
  Console& console = state.console();
  console.GotoXY(6, 6);
  console.WriteText("            Save in progress.");
  const WriteOutcome outcome = WriteLines(state, name, format);
  if (outcome.refusedLink) {
    ReportForeignLink(state, name);
    return false;
  }
  if (outcome.error != dos_error::kNone) {
    ReportFailedWrite(state, name, outcome.error);
    return false;
  }
  if (written != nullptr) *written = outcome.written;
  return true;
}

}  // namespace scrivo
