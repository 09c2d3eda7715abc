/*
 * Ties the document's name to one file on disk and tells later whether the name still holds it.
 * RememberOrigin records path, folder, device and inode after a read or write; OriginOf gives the
 * path back for the same name, and OriginStillThere compares the recorded identity with the disk.
 * FileOfName settles on a path once and pins the name to it for as long as the object lives.
 */
#include "documents/file_origin.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/directory_listing.h"

namespace scrivo {

namespace {

// Only an alias holds a "~"; a real name that does costs nothing but a longer memory.
bool HoldsAlias(std::string_view name) { return name.find('~') != std::string_view::npos; }

}  // namespace

// Asks the open descriptor rather than the name, so the answer is right even if the name has since
// been given to another file.
HeldFile FileOpenIn(const TextFile& file) {
  struct stat facts {};
  if (!file.isOpen() || fstat(file.descriptor(), &facts) != 0) return {};
  return HeldFile{facts.st_dev, facts.st_ino};
}

void RememberOrigin(EditorState& state, std::string_view name, std::string posixPath,
                    HeldFile held) {
  FileOrigin& origin = state.document.origin;
  origin.name = name;
  origin.posixPath = std::move(posixPath);
  origin.folder = state.files.posixCurrentDirectory();
  struct stat facts {};
  // lstat looks at the name itself, not at a link's target; OriginStillThere needs this to accept
  // a link that was there from the start.
  origin.nameWasLink = lstat(origin.posixPath.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode);
  origin.device = held.device;
  origin.inode = held.inode;
  state.document.MarkStored();
  // Must come last: without a path, the name and folder stored above would stand for no file.
  if (origin.posixPath.empty()) ForgetOrigin(state.document);
}

bool OriginStillThere(const EditorState& state, std::string_view name) {
  const FileOrigin& origin = state.document.origin;
  const std::string path = OriginOf(state, name);
  // An empty path means that the name is not the document's own, and there is nothing to compare.
  if (path.empty() || (origin.device == 0 && origin.inode == 0)) return true;
  struct stat facts {};
  // A name that holds nothing any more is made anew by the save: no link is followed then.
  if (lstat(path.c_str(), &facts) != 0) return errno == ENOENT;
  // For a link known from the start, stat refills facts with the target's identity, which the
  // comparison below needs; a link that leads nowhere fails here.
  if (S_ISLNK(facts.st_mode) && (!origin.nameWasLink || stat(path.c_str(), &facts) != 0)) {
    return false;
  }
  return facts.st_dev == origin.device && facts.st_ino == origin.inode;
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
    files.Resolve(name, posixPath_);
  }
  // Without a path nothing is pinned, as with the empty name GetCommand passes after Esc.
  if (!posixPath_.empty()) pin_.emplace(files, std::string(name), posixPath_);
}

}  // namespace scrivo
