#pragma once
// The short-lived work files of the speller and the sort (scvtemp.spl, scvtemp.mis,
// scvtemp.srt, scvsort.srt, scuser.upd, scuser.di$) lie in the current folder, which may be
// a shared or downloaded one where someone else has put a file or a symbolic link under the
// same name beforehand. A work file is therefore always made new, under the name freed first:
// a link is removed (never followed), a leftover of the user's is removed, and anything else
// (a read-only file, a file of another user, a folder or a device) stops the command. It is
// read back without following a link, and only when it is a plain file of the user's.
//
// Failures go through DosFiles::Fail, as the other file operations do.

#include <string>
#include <string_view>

#include "files/dos_files.h"
#include "files/text_file.h"

namespace scrivo {

// Frees the name for a new work file: removes a link of that name or a leftover plain file
// of the user's. 0 when the name is free; else the DOS error (5 for a read-only file, a file
// of another user, a folder or a device, which are all left alone), and then `readOnly` tells
// whether the file was refused for being read-only.
int ClearWorkFileName(DosFiles& files, std::string_view name, bool* readOnly = nullptr);

// Creates the work file new and exclusively (mode 0600) once its name is free, and opens it
// in `file` for writing: 0, or the error (also recorded).
int CreateWorkFile(TextFile& file, DosFiles& files, std::string_view name);

// Erases the work file if it is there: the link itself, or a plain file of the user's that
// is not read-only; anything else stays. Never reports a failure.
void RemoveWorkFile(DosFiles& files, std::string_view name);

}  // namespace scrivo
