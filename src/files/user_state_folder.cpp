#include "files/user_state_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "files/directory_listing.h"
#include "files/owned_links.h"

namespace scrivo {
namespace {

std::string StateHome(const Environment& environment) {
  const std::string state = environment.Variable("XDG_STATE_HOME");
  if (!state.empty() && state[0] == '/') return state;
  const std::string home = environment.Variable("HOME");
  if (home.empty() || home[0] != '/') return {};
  return home + "/.local/state";
}

// The folder `path` free of links, each name on the way made (0700) when it is missing and
// each link followed only when trusted; empty when that cannot be done.
std::string MakePrivateFolders(std::string_view path) {
  std::string walked = "/";
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string name(path.substr(0, slash));
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    if (name.empty() || name == ".") continue;
    const FollowedPath next = FollowOwnedLinks(JoinPath(walked, name));
    if (next.walk != LinkWalk::kFollowed) return {};
    if (mkdir(next.path.c_str(), 0700) != 0 && errno != EEXIST) return {};
    walked = next.path;
  }
  return walked;
}

}  // namespace

std::string UserStateFolder(const Environment& environment) {
  const std::string stateHome = StateHome(environment);
  if (stateHome.empty()) return {};
  const std::string folder = MakePrivateFolders(stateHome + "/scrivo");
  struct stat facts {};
  if (folder.empty() || lstat(folder.c_str(), &facts) != 0) return {};
  if (!S_ISDIR(facts.st_mode) || facts.st_uid != geteuid()) return {};
  return folder;
}

}  // namespace scrivo
