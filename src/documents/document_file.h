#pragma once
// The document file: lines 1 to lastLine, each ended by CR LF, nothing else; or, for a file
// that came with LF line ends or in UTF-8, the same lines in that file's format. Writing it
// into the SAVE popup, reading it from a file the caller opened, and the screen work that follows a load.

#include <string>
#include <string_view>

#include "documents/file_origin.h"
#include "editor/editor_state.h"

namespace scrivo {

// Makes `file`'s next open read at most kMostDocumentBytes (text_reader.h).
inline void LimitToADocument(TextFile& file) { file.reader().LimitTo(kMostDocumentBytes); }

// Writes lines 1..lastLine in `format` to the named file, inside the popup that the caller has
// opened. A refused name (empty, with a blank, read-only, not a file DOS could create) or a
// failed write is reported in the popup, and the file on the disk is left as it was; so is a
// name that is another user's link (owned_links.h). True when written, and then `written`,
// when given, is the file the name holds. Work files take the default, the program's own
// format, whatever the document was read from.
bool WriteDocumentFile(EditorState& state, std::string_view name,
                       const DocumentFormat& format = kScrivoFormat, HeldFile* written = nullptr);

// Writes lines 1..lastLine in the program's own format to the work file `name` (Alt/Q and
// Alt/A), inside the caller's popup. The file is made new: a link or a leftover of the user's
// under the name is removed first, and a read-only file or another user's stops the write
// with the message a refused save shows. True when written.
bool WriteWorkDocument(EditorState& state, std::string_view name);

// Frees the name of a work file that another program will write, as WriteWorkDocument does,
// and shows the same message when it cannot. True when the name is free.
bool ClearWorkFileOrReport(EditorState& state, std::string_view name);

// The bytes of one line in a file of `format`, its line end included.
std::string StoredLine(std::string_view text, const DocumentFormat& format);

// Replaces the Document with the contents of `file`, which the caller has opened, and
// closes it. The caller clears lineLimitReached and linesTruncated first. The bytes are taken
// as code page 437 and the document's format is left alone, as a work file read back needs.
void ReadDocumentFile(EditorState& state, TextFile& file);

// ReadDocumentFile for a user's file: a UTF-8 file that code page 437 can show is converted,
// and the Document remembers the file's line ends and encoding for the next save.
void ReadDocumentInItsFormat(EditorState& state, TextFile& file);

// After a load attempt: the text from line 1 and the Current File when a file was read, then
// the warnings for too many and too long lines and for characters that cannot be shown (the
// Current File is then emptied), then the status.
void FinishDocumentLoad(EditorState& state, bool fileRead);

// Loads the start-up file that ReadSettings found and opened in `startupFile`.
void LoadStartupFile(EditorState& state, TextFile& startupFile);

}  // namespace scrivo
