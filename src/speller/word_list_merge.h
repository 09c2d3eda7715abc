#pragma once
// The merge of ascending word lists into one: every distinct non-empty line once, in byte
// order, each list read once, forwards.

#include <span>

#include "files/dos_files.h"
#include "files/text_file.h"

namespace scrivo {

// Lines are taken as at most 24 characters while two or more lists still have lines; the
// rest of the last list is copied cut to 16 characters (no word of a list is longer). The
// caller holds an UncheckedIo; the result is 0, or the DOS error of the first read or write
// that failed, and then the output is incomplete.
int MergeWordLists(DosFiles& files, std::span<TextFile* const> lists, TextFile& out);

}  // namespace scrivo
