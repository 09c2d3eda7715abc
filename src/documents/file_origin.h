#pragma once
// Which file a document's name stands for. A name is worked out again from the folder at every
// use, and an alias such as LETTER~2.SCV (or a name matched without regard to case) comes to
// mean another file as soon as files come or go. So the document keeps the file it was read
// from: a save under the name it was got by, and Zip Save, write that file and no other. That
// holds for an alias in any folder, and for any other name while the current folder is the
// one it was got in (a plain name typed after Ctrl/P means a file of the new folder).

#include <optional>
#include <string>
#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

// The file a name held at a moment: its device and inode (both 0: not known).
struct HeldFile {
  dev_t device = 0;
  ino_t inode = 0;
};

// The file open in `file` (the one a load is reading).
HeldFile FileOpenIn(const TextFile& file);

// The document now belongs to the file `posixPath`, known to the user as `name`, which held
// the file `held` when it was read or written.
void RememberOrigin(EditorState& state, std::string_view name, std::string posixPath,
                    HeldFile held);
// The document has no file (Reset).
void ForgetOrigin(Document& document);

// The document's own file when `name` is the name it was got or saved by; else empty.
std::string OriginOf(const EditorState& state, std::string_view name);

// False when `name` is the document's own name and holds another file than the one it was
// read from or saved to: another file or a link took its place. Someone who may write the
// folder can move the document away and do that, so that a save would write through their
// link or over their file. A name that holds nothing now is fine: the save makes it anew.
bool OriginStillThere(const EditorState& state, std::string_view name);

// For the length of one command, a name stands for one file: the one given (a directory
// entry's), the document's own (OriginOf), else the one the name stands for when this is made.
// The question asked about the file, the read or write and the name kept afterwards then all
// concern the same file.
class FileOfName {
 public:
  FileOfName(EditorState& state, std::string_view name, std::string_view knownFile = {});
  FileOfName(const FileOfName&) = delete;
  FileOfName& operator=(const FileOfName&) = delete;

  // Empty when the name leads nowhere (a folder on the way is missing, another drive).
  const std::string& posixPath() const { return posixPath_; }

 private:
  std::string posixPath_;
  std::optional<PinnedName> pin_;
};

}  // namespace scrivo
