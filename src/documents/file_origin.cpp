/*
 * Holds a document to the file it came from while names shift meaning around it. RememberOrigin
 * stores name, file and current folder as one set, OriginOf tests a name against that set, and
 * FileOfName settles a command's file and pins the name to it until the object goes.
 */
#include "documents/file_origin.h"

#include "files/directory_listing.h"

namespace scrivo {

namespace {

// Only an alias holds a "~"; a real name that does costs nothing but a longer memory.
bool HoldsAlias(std::string_view name) { return name.find('~') != std::string_view::npos; }

}  // namespace

void RememberOrigin(EditorState& state, std::string_view name, std::string posixPath) {
  FileOrigin& origin = state.document.origin;
  origin.name = name;
  origin.posixPath = std::move(posixPath);
  origin.folder = state.files.posixCurrentDirectory();
  // Without a path the whole set is dropped, so no name is remembered without a file.
  if (origin.posixPath.empty()) ForgetOrigin(state.document);
}

void ForgetOrigin(Document& document) { document.origin = FileOrigin{}; }

std::string OriginOf(const EditorState& state, std::string_view name) {
  const FileOrigin& origin = state.document.origin;
  if (origin.name.empty() || name.empty() || UpperCase(name) != UpperCase(origin.name)) return {};
  const bool sameFolder = origin.folder == state.files.posixCurrentDirectory();
  return HoldsAlias(name) || sameFolder ? origin.posixPath : std::string();
}

FileOfName::FileOfName(EditorState& state, std::string_view name, std::string_view knownFile) {
  if (name.empty()) return;
  DosFiles& files = state.files;
  posixPath_ = knownFile.empty() ? OriginOf(state, name) : std::string(knownFile);
  if (posixPath_.empty()) {
    int error = 0;
    posixPath_ = files.Resolve(name, &error);
    // A failed lookup leaves the path empty, and then nothing is pinned.
    if (error != 0) posixPath_.clear();
  }
  if (!posixPath_.empty()) pin_.emplace(files, std::string(name), posixPath_);
}

}  // namespace scrivo
