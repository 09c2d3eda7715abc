#pragma once
// Which symbolic links the program follows to a file it writes or replaces. Anyone who may
// write a folder (a shared project folder, a group folder, /tmp) can put a link there under a
// name the user is about to save to, pointing at one of the user's own files. A link is
// therefore followed only when the user, the owner of the folder that holds it, or root made
// it: the rule the kernel keeps for sticky world-writable folders (fs.protected_symlinks),
// applied here in every folder and whether or not the system enforces it.

#include <sys/types.h>

#include <optional>
#include <string>

namespace scrivo {

// The folder `path` lies in: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const std::string& path);

// Whether a link owned by `linkOwner` in the folder `folder` may be followed.
bool LinkOwnerTrusted(uid_t linkOwner, const std::string& folder);

// The same rule for a file or pipe that the program writes into in place (a printer's file
// it appends to), as the kernel's fs.protected_regular keeps it for sticky folders: another
// user's file there could be a trap that hands him what is written.
inline bool FileOwnerTrusted(uid_t fileOwner, const std::string& folder) {
  return LinkOwnerTrusted(fileOwner, folder);
}

// How following the links of a path ended.
enum class LinkWalk {
  kFollowed,     // the path reached holds no link (or nothing yet)
  kForeignLink,  // a link on the way belongs to someone else: not followed
  kLoop,         // too many links in a row
};

struct FollowedPath {
  LinkWalk walk = LinkWalk::kFollowed;
  std::string path;  // the file reached, which need not exist; empty unless kFollowed
};

// The path, made absolute, after every link on the way (among its folders and at its end)
// has been followed, each one only when LinkOwnerTrusted allows it in the folder that holds
// it: a path free of links, or a refusal.
FollowedPath FollowOwnedLinks(const std::string& path);

// The same for the folders on the way only: `path` with its folder free of links, its last
// name as it stands (a link there is not followed).
FollowedPath FollowOwnedFolderLinks(const std::string& path);

}  // namespace scrivo
