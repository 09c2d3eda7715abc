#pragma once
// The folder where the program keeps what must outlive a run of it on this machine:
// $XDG_STATE_HOME/scrivo, by default ~/.local/state/scrivo. What lies there is the user's
// alone: the folders that are missing are made private (0700), none is made or used through
// a link that another user made (owned_links.h), and the folder must be the user's own.

#include <string>

#include "platform/environment.h"

namespace scrivo {

// The folder, made if it is missing, as an absolute path free of links; empty when there is
// none to use: no absolute XDG_STATE_HOME nor HOME, a link of another user's on the way, a
// folder that could not be made or that is not the user's.
std::string UserStateFolder(const Environment& environment);

}  // namespace scrivo
