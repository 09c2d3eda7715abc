// Builds the real machine on the terminal and runs the program.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "app/emergency_copy.h"
#include "app/main_loop.h"
#include "platform/exit_cleanup.h"
#include "platform/terminal/terminal_machine.h"
#include "platform/version.h"
#include "printer/pdf_helper_client.h"
#include "printing/printer_setup.h"

namespace {

// Answers --help and --version without touching the terminal; otherwise builds the machine from
// the process environment and the current folder, ties the editor state, printer and emergency
// copy to it, and runs the editor. An exception from the editor is passed to the machine, which
// owns the terminal. The same machine serves from start to shutdown, so it is built first and shut
// down last.
constexpr const char* kUsage =
    "usage: scrivo [~] [-43 | -50] [\"FILE\" | FILE.EXT] [memo words ...]\n"
    "\n"
    "  ~         use the whole screen for the editing frame\n"
    "  -43, -50  use a screen of 43 or 50 rows\n"
    "  \"FILE\"    open FILE at start; the double quotes are part of the word, so\n"
    "            quote them for the shell: scrivo '\"LETTER.SCV\"'\n"
    "  FILE.EXT  one word with a dot that names an existing file opens it at start:\n"
    "            scrivo letter.SCV\n"
    "  words     start a memo header addressed To: these words\n"
    "\n"
    "Keys: F1 shows them all. Ctrl/Z undoes the last change of the text (again: the\n"
    "one before), Alt/Y redoes what Ctrl/Z undid.\n"
    "Alt/G replaces what Alt/F or Alt/N finds, at each match or all at once.\n"
    "Alt/I counts the words, characters, lines, paragraphs and printed pages of the\n"
    "marked block, or of the whole document; Alt/W copies the same to the clipboard.\n"
    "\n"
    "Files: define.scv (settings), scspell.DIC and scuser.dic (word lists) and the\n"
    "sorter scvsort.com are looked for in the current directory, then along PATH, then\n"
    "in $XDG_CONFIG_HOME/scrivo (~/.config/scrivo) and in " SCRIVO_DATA_DIR ".\n"
    "LPT1 output is appended to the file or device named by SCRIVO_LPT1; a name ending\n"
    "in .pdf gets each job drawn as a PDF. Without it each job goes to `lp` as a PDF, or\n"
    "as raw bytes to `lp -o raw` when SCRIVO_PRINT=raw. scvprint JOB.prn OUT.pdf draws a\n"
    "captured job.\n";

// Falls back to "/" when getcwd fails, as it does for a folder that was removed or a path that
// does not fit in 4096 bytes with its ending NUL. The resize cuts the buffer back to the path
// itself.
std::string CurrentFolder() {
  std::string folder(4096, '\0');
  if (getcwd(folder.data(), folder.size()) == nullptr) return "/";
  folder.resize(std::strlen(folder.c_str()));
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  // Counts only as the sole argument: with a second word beside it, --help goes on to the editor
  // like other words.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("scrivo %s\n", scrivo::kVersion);
    return 0;
  }
  scrivo::Environment environment = scrivo::Environment::FromProcess(argc, argv);
  // Must come before the environment is moved into the machine below.
  environment.SetDataDirectory(SCRIVO_DATA_DIR);
  // Declared outside the try block because the handlers and the shutdown further down still need
  // it.
  std::unique_ptr<scrivo::TerminalMachine> machine;
  try {
    machine = std::make_unique<scrivo::TerminalMachine>(std::move(environment), CurrentFolder());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "scrivo: %s\n", failure.what());
    return 1;
  }
  // The editor draws its printed pages through the helper, so that it never carries cairo.
  // Whatever a program the editor starts leaves running is the editor's to end.
  scrivo::exit_cleanup::AdoptOrphans();
  // Declared before the state, so it is destroyed after it: the printer connected to the state can
  // use it for as long as the state exists.
  scrivo::PdfHelperClient pageDrawer;
  scrivo::EditorState state(*machine);
  scrivo::ConnectPrinter(state, pageDrawer);
  scrivo::RegisterEmergencyCopy(state);
  try {
    scrivo::RunEditor(state);
  } catch (const std::exception& failure) {
    machine->EndAfterFailure(failure.what());
  } catch (...) {
    machine->EndAfterFailure("unknown exception");
  }
  // Withdrawn while the state it was registered with still exists; the state is destroyed before
  // the machine when main returns.
  machine->SetEmergencyCopy(nullptr);
  scrivo::exit_cleanup::EndEverything();  // nothing runs by then; should anything, it ends
  machine->Shutdown();
  return 0;
}
