#pragma once
// Replacing a file without ever destroying the old one before the new one is complete: the
// new bytes go to a temporary file created new in the same folder (never through a link,
// never over another file), get their permission bits, reach the disk when the caller asks,
// and only then is the temporary renamed over the name. Where the system can, the temporary
// has no name at all until it is complete (O_TMPFILE) and is named only right before the
// rename, so that a replacement killed on the way leaves nothing (but in that instant);
// elsewhere it is a hidden ".scrivo-save-<process>-" file from the start, and such a file a
// killed process left behind is removed by the next replacement in its folder.
//
// A file whose rename would change what it is can be written in place instead, its old text
// kept meanwhile (ReplaceRules::inPlaceCopies).
//
// Used by the document save (SafeFileWriter), the PDF output and the name memory. Failures
// are DOS error numbers; whatever fails, the old file is untouched and no temporary is left.

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace scrivo {

struct ReplaceRules {
  enum class Target {
    // A symbolic link's file is replaced, so the link stays a link; a link that names nothing
    // yet creates the file it names. The file must be a plain one or not exist. Only links
    // that owned_links.h trusts are followed, here and (for every target) among the folders
    // on the way: another user's refuses the replacement.
    kFileBehindLinks,
    // The name itself: a link of that name is replaced by the new file, never followed.
    kNameItself,
    // Nothing may hold the name, not even a link, neither now nor at the rename (a work file
    // whose name the caller freed).
    kFreeName,
  };
  Target target = Target::kFileBehindLinks;
  // The new file's permission bits. None: those of the file replaced (and its owner, where
  // the user may give it back), or for a new file what the umask leaves of 0666.
  std::optional<mode_t> mode;
  // The bytes and the rename wait for the disk (SyncToDisk, disk_sync.h).
  bool sync = true;
  // The temporary has no name until it is complete, where the system makes such files;
  // false names it from the start, as where the system makes none.
  bool nameless = true;
  // Where the old text of a file that a rename would change is kept while the file is written
  // in place (in_place_write.h): a file with a second link, of an owner or group the user
  // cannot give back, or in a folder the user may not write. Empty: such a file is replaced
  // by the rename all the same (or, in a folder the user may not write, not at all). Only for
  // kFileBehindLinks and the old file's own permission bits.
  std::string inPlaceCopies;
};

class FileReplacement {
 public:
  FileReplacement() = default;
  // An unfinished replacement is abandoned.
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Opens the temporary for replacing the file `path` stands for: 0, or the DOS error that
  // stopped it.
  int Begin(const std::string& path, const ReplaceRules& rules);
  bool begun() const { return fd_.valid(); }
  // The temporary, open for writing after a successful Begin.
  int descriptor() const { return fd_.get(); }
  // The path that Commit replaces, once Begin has succeeded.
  const std::string& target() const { return target_; }
  // Begin failed on a link that another user made (error 5).
  bool refusedLink() const { return refusedLink_; }
  // The file written, once Begin has succeeded: after Commit, the one under the target name.
  dev_t writtenDevice() const { return writtenDevice_; }
  ino_t writtenInode() const { return writtenInode_; }
  // Puts what was written under the target's name: 0, or the DOS error (the old file then
  // as it was).
  int Commit();
  // Closes and removes the temporary; the target stays as it was.
  void Abandon();

 private:
  int OpenTemporary(const std::string& folder, bool nameless);
  // The temporary beside the target, or the target itself where a rename would change it
  // and `mayWriteInPlace`.
  int OpenForWriting(const struct stat& facts, const ReplaceRules& rules, bool mayWriteInPlace);
  // The target itself is opened for the write in place, and the new text gathered in memory
  // until Commit.
  int BeginInPlace(const struct stat& facts, const std::string& copies);
  bool GiveBackOwner() const;
  int Finish();
  int NameTheNamelessFile();
  int PlaceUnderTarget();
  // Whether the temporary's name still holds the file written, not a link or another file
  // put there since.
  bool NameHoldsTheFileWritten() const;
  int Failed(int dosError);  // abandons; the error

  UniqueFd fd_;
  std::string target_;
  std::string temporary_;  // empty while the file has no name
  ReplaceRules::Target rule_ = ReplaceRules::Target::kFileBehindLinks;
  bool sync_ = true;
  mode_t mode_ = 0;
  dev_t writtenDevice_ = 0;
  ino_t writtenInode_ = 0;
  bool giveBack_ = false;  // to the replaced file's owner and group
  uid_t owner_ = 0;
  gid_t group_ = 0;
  bool refusedLink_ = false;
  UniqueFd inPlace_;     // the target, when it is written in place
  std::string copies_;  // where its old text is kept meanwhile
};

// Replaces the file `path` stands for with `bytes`: 0, or the DOS error; `refusedLink`, when
// given, tells whether a link of another user's stopped it.
int ReplaceFile(const std::string& path, std::string_view bytes, const ReplaceRules& rules = {},
                bool* refusedLink = nullptr);

}  // namespace scrivo
