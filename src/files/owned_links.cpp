#include "files/owned_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "files/directory_listing.h"

namespace scrivo {

namespace {

constexpr int kMostLinksFollowed = 40;  // as the kernel gives up on a chain of links

// The names of `path` from its first to its last, pushed so that the first is taken next.
void PushNames(const std::filesystem::path& path, std::vector<std::string>& toWalk) {
  std::vector<std::string> names;
  for (const std::filesystem::path& name : path.relative_path()) names.push_back(name.string());
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (!name->empty()) toWalk.push_back(*name);
  }
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

bool LinkOwnerTrusted(uid_t linkOwner, const std::string& folder) {
  if (linkOwner == geteuid() || linkOwner == 0) return true;
  struct stat facts {};
  return stat(folder.c_str(), &facts) == 0 && facts.st_uid == linkOwner;
}

FollowedPath FollowOwnedLinks(const std::string& start) {
  std::filesystem::path path(start);
  if (path.is_relative()) {
    std::error_code error;
    path = std::filesystem::current_path(error) / path;
    if (error) return FollowedPath{LinkWalk::kFollowed, start};
  }
  std::vector<std::string> toWalk;  // the next name last
  PushNames(path, toWalk);
  std::string walked = "/";  // absolute and free of links
  for (int hops = 0; !toWalk.empty();) {
    const std::string name = std::move(toWalk.back());
    toWalk.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      walked = FolderOf(walked);
      continue;
    }
    const std::string next = JoinPath(walked, name);
    struct stat facts {};
    // Whatever does not exist (yet) is walked as written: the caller's open finds out.
    if (lstat(next.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) {
      walked = next;
      continue;
    }
    if (++hops > kMostLinksFollowed) return FollowedPath{LinkWalk::kLoop, {}};
    if (!LinkOwnerTrusted(facts.st_uid, walked)) return FollowedPath{LinkWalk::kForeignLink, {}};
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(next, error);
    if (error) return FollowedPath{LinkWalk::kFollowed, next};
    if (target.is_absolute()) walked = "/";
    PushNames(target, toWalk);
  }
  return FollowedPath{LinkWalk::kFollowed, walked};
}

FollowedPath FollowOwnedFolderLinks(const std::string& path) {
  FollowedPath folder = FollowOwnedLinks(FolderOf(path));
  if (folder.walk == LinkWalk::kFollowed) {
    folder.path = JoinPath(folder.path, std::filesystem::path(path).filename().string());
  }
  return folder;
}

}  // namespace scrivo
