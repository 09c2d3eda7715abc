#include "clipboard/clipboard_tools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/child_watch.h"
#include "platform/exit_cleanup.h"
#include "platform/running_program.h"

namespace scrivo {

namespace {

struct ClipboardProgram {
  const char* displayVariable;
  DesktopClipboard clipboard;
  std::vector<std::string> words;  // the first is the program's name
};

std::vector<ClipboardProgram> ClipboardPrograms() {
  return {
      {"WAYLAND_DISPLAY", DesktopClipboard::kWayland,
       {"wl-copy", "--type", "text/plain;charset=utf-8"}},
      {"DISPLAY", DesktopClipboard::kX, {"xclip", "-selection", "clipboard", "-in"}},
      {"DISPLAY", DesktopClipboard::kX, {"xsel", "--clipboard", "--input"}},
  };
}

// The program's file in the first folder of `path` that holds it as an executable file. An
// empty entry (the current folder) is passed over: a document's folder is no place to find
// programs in.
std::optional<std::string> FoundOnPath(std::string_view path, const std::string& name) {
  while (!path.empty()) {
    const std::size_t colon = path.find(':');
    const std::string_view folder = path.substr(0, colon);
    path = colon == std::string_view::npos ? std::string_view() : path.substr(colon + 1);
    if (folder.empty()) continue;
    std::string file = std::string(folder) + "/" + name;
    struct stat status{};
    if (stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(file.c_str(), X_OK) == 0) {
      return file;
    }
  }
  return std::nullopt;
}

enum class Handed { kTaken, kRefused, kStopped };

Handed HandTo(const std::vector<std::string>& words, std::string_view text, WaitWatch& watch) {
  RunningProgram program(words, "/",
                         {StreamRoute::Pipe(), StreamRoute::Nothing(), StreamRoute::Nothing()});
  if (!program.started()) return Handed::kRefused;
  Waiting waiting(&watch);
  const bool written = WriteWatched(program.input().get(), text, waiting);
  const bool closed = program.input().Close();
  if (!written) {  // it took no more (or the user stopped the wait): it holds no text
    program.End(waiting.graceAfterTerm());
    return Handed::kRefused;
  }
  const ProgramEnd end = program.Finish(waiting);
  if (end.stopped) return Handed::kStopped;
  return closed && end.exitCode == 0 ? Handed::kTaken : Handed::kRefused;
}

}  // namespace

DesktopClipboard CopyToDesktopClipboard(Machine& machine, std::string_view text) {
  const Environment& environment = machine.environment();
  for (ClipboardProgram& program : ClipboardPrograms()) {
    if (environment.Variable(program.displayVariable).empty()) continue;
    std::optional<std::string> file = FoundOnPath(environment.Variable("PATH"), program.words[0]);
    if (!file) continue;
    program.words[0] = *file;
    Handed handed = Handed::kRefused;
    // What the program leaves running to serve the text must outlive the editor.
    exit_cleanup::LeavingOrphansToSystem(
        [&] { handed = HandTo(program.words, text, machine.waitWatch()); });
    if (handed == Handed::kTaken) return program.clipboard;
    if (handed == Handed::kStopped) break;
  }
  return DesktopClipboard::kNone;
}

}  // namespace scrivo
