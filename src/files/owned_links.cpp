#include "files/owned_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/file_replace.h"

namespace scrivo {

namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel gives up on a chain of links

}  // namespace

bool LinkOwnerTrusted(uid_t linkOwner, const std::string& folder) {
  if (linkOwner == geteuid() || linkOwner == 0) return true;
  struct stat facts {};
  return stat(folder.c_str(), &facts) == 0 && facts.st_uid == linkOwner;
}

FollowedPath FollowOwnedLinks(const std::string& start) {
  std::filesystem::path path(start);
  for (int hops = 0; hops < kMostLinksFollowed; ++hops) {
    struct stat facts {};
    if (lstat(path.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) {
      return FollowedPath{LinkWalk::kFollowed, path.string()};
    }
    const std::string folder = FolderOf(path.string());
    if (!LinkOwnerTrusted(facts.st_uid, folder)) return FollowedPath{LinkWalk::kForeignLink, {}};
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) return FollowedPath{LinkWalk::kFollowed, path.string()};
    path = std::filesystem::path(folder) / link;  // an absolute link stays
  }
  return FollowedPath{LinkWalk::kLoop, {}};
}

}  // namespace scrivo
