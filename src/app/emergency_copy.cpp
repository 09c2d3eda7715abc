/*
 * Saves the document's text when the program ends abnormally, by two routes that
 * RegisterEmergencyCopy hands to the machine. One writes a new file directly, trying folder after
 * folder until a whole copy is written and closed. The other only fills a page ahead of time with
 * lines, name, format and folders. Both take their range of lines from LastLineWithText and leave
 * nothing for a document without text.
 */
#include "app/emergency_copy.h"

#include <algorithm>
#include <string>
#include <vector>

#include "documents/document_file.h"
#include "files/text_file.h"

namespace scrivo {

namespace {

// Cuts after the last slash, backslash or colon, so "C:\DOCS\A.TXT" gives "A.TXT". A name that
// ends in a separator gives an empty string, for which the callers put "scrivo".
std::string BaseName(std::string_view name) {
  std::size_t folder = name.find_last_of("/\\:");
  return std::string(folder == std::string_view::npos ? name : name.substr(folder + 1));
}

// Creates the first of name.save, name.save.1, name.save.2 ... that does not exist yet.
bool CreateFreeCopy(TextFile& copy, const std::string& base, std::string& name) {
  for (int n = 0; n < 1000; ++n) {
    name = base + ".save" + (n == 0 ? std::string() : "." + std::to_string(n));
    bool taken = false;
    if (copy.CreateNewForWriting(name, taken) == 0) return true;
    // Only a name in use is worth another number; after any other failure this folder is given up
    // and the caller goes on to the next.
    if (!taken) return false;
  }
  return false;
}

bool WriteCopyIn(EditorState& state, const std::string& base, int last, std::string& name) {
  DosFiles& files = state.files;
  TextFile copy(files);
  bool written = CreateFreeCopy(copy, base, name);
  for (int n = 1; written && n <= last; ++n) {
    // In the format of the document's file, so that the copy can take its place.
    written = copy.WriteText(StoredLine(state.line(n), state.document.format)) == 0;
  }
  written = written && copy.Flush() == 0 && copy.CloseFile() == 0;
  // The isOpen test matters when the creation failed: name then still holds the last name tried,
  // which may be a file that was there before.
  if (!written && copy.isOpen()) {
    copy.Abandon();
    files.DeleteFile(name);  // half a copy would only mislead
  }
  files.ClearError();
  return written;
}

// Where a copy may go: the current folder, else the home folder, else the temporary folder.
std::vector<std::string> CopyFolders(EditorState& state) {
  Environment& environment = state.machine.environment();
  const std::string home = environment.Variable("HOME");
  const std::string temporary = environment.Variable("TMPDIR");
  std::vector<std::string> folders{""};
  if (!home.empty()) folders.push_back(home + "/");
  folders.push_back((temporary.empty() ? std::string("/tmp") : temporary) + "/");
  return folders;
}

}  // namespace

int LastLineWithText(const Document& document) {
  for (int n = kDocumentLines; n >= 1; --n) {
    if (!document.line(n).empty()) return n;
  }
  return 0;
}

EmergencyCopy WriteEmergencyCopy(EditorState& state) {
  int lastWithText = LastLineWithText(state.document);
  if (lastWithText == 0) return {};
  UncheckedIo unchecked(state.files);
  std::string base = state.currentFileName.empty() ? "scrivo" : BaseName(state.currentFileName);
  if (base.empty()) base = "scrivo";
  const int last = std::min(std::max(state.document.lastLine, lastWithText), kDocumentLines);
  for (const std::string& folder : CopyFolders(state)) {
    std::string name;
    if (WriteCopyIn(state, folder + base, last, name)) return {true, name};
  }
  // The empty name tells the caller that there was text to write but no folder took it.
  return {true, ""};
}

void FillEmergencySnapshot(EditorState& state, SnapshotPage& page) {
  const int lastWithText = LastLineWithText(state.document);
  if (lastWithText == 0) return;  // an empty document leaves no copy
  const int last = std::min(std::max(state.document.lastLine, lastWithText), kDocumentLines);
  for (int n = 1; n <= last; ++n) page.SetLine(n, state.line(n).view());
  // Written where names cannot be resolved any more: in the disk's spelling already.
  std::string base = state.files.DiskSpelling(BaseName(state.currentFileName));
  page.SetBaseName(base.empty() ? "scrivo" : base);
  const DocumentFormat& format = state.document.format;
  page.SetFormat(format.encoding == TextEncoding::kUtf8, format.lineEnds == LineEnds::kLf);
  Environment& environment = state.machine.environment();
  const std::string temporary = environment.Variable("TMPDIR");
  // The slots follow the order of CopyFolders, but an empty HOME is passed on here instead of
  // being left out.
  page.SetFolder(0, state.files.posixCurrentDirectory());
  page.SetFolder(1, environment.Variable("HOME"));
  page.SetFolder(2, temporary.empty() ? "/tmp" : temporary);
}

void RegisterEmergencyCopy(EditorState& state) {
  // Both callbacks hold the state by reference, so it must live for as long as the machine may
  // call them.
  state.machine.SetEmergencyCopy([&state] { return WriteEmergencyCopy(state); });
  state.machine.SetEmergencySnapshot(
      [&state](SnapshotPage& page) { FillEmergencySnapshot(state, page); });
}

}  // namespace scrivo
