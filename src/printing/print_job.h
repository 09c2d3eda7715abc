#pragma once
// The bytes of a print job and their way to LPT1.

#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "printer/emulation/printer_family.h"

namespace scrivo {

// The two tab-stop commands that put the printer's one tab stop at the ruler's offset.
std::string TabStopCommands(const EditorState& state);

// Appends TabStopCommands to printerCodes; the whole stays within 80 bytes.
void AddTabStopCommands(EditorState& state);

// Line n as the printer gets it: behind a tab, ended by CR LF.
std::string PrintedLine(const EditorState& state, int line);

// The family the settings choose: the Proprinter for "I" in record 11, else the Epson.
PrinterFamily PrinterFamilyOf(const EditorState& state);

// The bytes of a job of lines first..last after `setup`, as SendPrintJob sends them: each
// line as PrintedLine makes it, then the form feed when formfeedOn.
std::string PrintJobOfLines(EditorState& state, std::string_view setup, int first, int last);

// Sends printerCodes, the lines 1..lastLine and, when formfeedOn, a form feed, with the
// printer picture up once the set-up was taken. A printer that refuses any of it, or whose
// job fails to end, gets the not-ready message; the job is ended either way.
void SendPrintJob(EditorState& state);

}  // namespace scrivo
