#pragma once
// The document file: lines 1 to lastLine, each ended by CR LF, nothing else. Writing it into
// the SAVE popup, reading it from workFile, and the screen work that follows a load.

#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

// Writes lines 1..lastLine to the named file, inside the popup that the caller has opened. A
// refused name (empty, with a blank, read-only, not a file DOS could create) or a failed write
// is reported in the popup, and the file on the disk is left as it was. True when written.
bool WriteDocumentFile(EditorState& state, std::string_view name);

// Replaces the Document with the contents of workFile, which the caller has opened, and
// closes it. The caller clears lineLimitReached and linesTruncated first.
void ReadDocumentFile(EditorState& state);

// After a load attempt: the text from line 1 and the Current File when a file was read, then
// the warnings for too many and too long lines, then the status.
void FinishDocumentLoad(EditorState& state, bool fileRead);

// Loads the start-up file that ReadSettings found and left open in workFile.
void LoadStartupFile(EditorState& state);

}  // namespace scrivo
