#pragma once
// The bytes of a print job and their way to LPT1.

#include <string>

#include "editor/editor_state.h"

namespace scrivo {

// Appends to printerCodes the two tab-stop commands that put the printer's one tab stop at
// the ruler's printer offset; the whole stays within 80 bytes.
void AddTabStopCommands(EditorState& state);

// Line n as the printer gets it: behind a tab, ended by CR LF.
std::string PrintedLine(const EditorState& state, int line);

// Sends printerCodes, the lines 1..lastLine and, when formfeedOn, a form feed, with the
// printer picture up once the set-up was taken. A printer that refuses any of it, or whose
// job fails to end, gets the not-ready message; the job is ended either way.
void SendPrintJob(EditorState& state);

}  // namespace scrivo
