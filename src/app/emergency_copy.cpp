#include "app/emergency_copy.h"

#include <algorithm>
#include <string>

#include "documents/document_file.h"
#include "system/text_file.h"

namespace scrivo {

namespace {

// The last line that holds text, 0 when none does. It may lie past lastLine (PgDn lowers
// lastLine below a line with text), and that line must not be lost either.
int LastLineWithText(EditorState& state) {
  for (int n = kDocumentLines; n >= 1; --n) {
    if (!state.line(n).empty()) return n;
  }
  return 0;
}

std::string BaseName(std::string_view name) {
  std::size_t folder = name.find_last_of("/\\:");
  return std::string(folder == std::string_view::npos ? name : name.substr(folder + 1));
}

// The first of name.save, name.save.1, name.save.2 ... that does not exist yet.
std::string FreeCopyName(DosFiles& files, const std::string& base) {
  std::string candidate = base + ".save";
  for (int n = 1; n < 1000; ++n) {
    files.GetFileAttributes(candidate);
    if (files.LastIoError() != 0) return candidate;
    candidate = base + ".save." + std::to_string(n);
  }
  return candidate;
}

}  // namespace

std::string WriteEmergencyCopy(EditorState& state) {
  int lastWithText = LastLineWithText(state);
  if (lastWithText == 0) return {};
  DosFiles& files = state.machine.files();
  UncheckedIo unchecked(files);
  std::string base = state.currentFileName.empty() ? "scrivo" : BaseName(state.currentFileName);
  if (base.empty()) base = "scrivo";
  std::string name = FreeCopyName(files, base);

  TextFile copy(files);
  bool written = copy.OpenForWriting(name);
  int last = std::min(std::max(state.document.lastLine, lastWithText), kDocumentLines);
  for (int n = 1; written && n <= last; ++n) {
    // In the format of the document's file, so that the copy can take its place.
    written = copy.WriteText(StoredLine(state.line(n), state.document.format));
  }
  written = written && copy.Flush() && copy.CloseFile();
  if (!written) {
    copy.Abandon();
    files.ClearError();
    return {};
  }
  return name;
}

void FillEmergencySnapshot(EditorState& state, SnapshotPage& page) {
  const int lastWithText = LastLineWithText(state);
  if (lastWithText == 0) return;  // an empty document leaves no copy
  const int last = std::min(std::max(state.document.lastLine, lastWithText), kDocumentLines);
  for (int n = 1; n <= last; ++n) page.SetLine(n, state.line(n).view());
  std::string base = BaseName(state.currentFileName);
  page.SetBaseName(base.empty() ? "scrivo" : base);
  Environment& environment = state.machine.environment();
  const std::string temporary = environment.Variable("TMPDIR");
  page.SetFolder(0, state.machine.files().posixCurrentDirectory());
  page.SetFolder(1, environment.Variable("HOME"));
  page.SetFolder(2, temporary.empty() ? "/tmp" : temporary);
}

void RegisterEmergencyCopy(EditorState& state) {
  state.machine.SetEmergencyCopy([&state] { return WriteEmergencyCopy(state); });
  state.machine.SetEmergencySnapshot(
      [&state](SnapshotPage& page) { FillEmergencySnapshot(state, page); });
}

}  // namespace scrivo
