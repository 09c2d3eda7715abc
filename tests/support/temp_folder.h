/*
 * Makes a uniquely named directory under the system's temporary path and turns names into full
 * paths inside it for the file helpers. The path is set once, in the constructor, and the
 * destructor deletes the whole tree. Write and SetMode report no failure, so a test notices one by
 * what it finds afterwards.
 */
#pragma once
// A fresh temporary folder for one test, removed with everything in it afterwards.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace scrivo::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scrivo-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
    char* made = mkdtemp(pattern.data());
    path_ = made != nullptr ? std::string(made) : std::string();
  }
  ~TempFolder() {
    // The error_code overloads report a failed cleanup here instead of throwing out of the
    // destructor, which would end the test program.
    std::error_code ignored;
    // A test may have taken the write permission away; give it back so everything goes.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  std::string operator/(std::string_view name) const { return File(name); }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  // A file that is missing or cannot be opened reads as an empty string.
  std::string Read(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Holds(std::string_view name) const { return std::filesystem::exists(File(name)); }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  void MakeFolder(std::string_view name) const { std::filesystem::create_directories(File(name)); }
  void SetMode(std::string_view name, mode_t mode) const { chmod(File(name).c_str(), mode); }

 private:
  std::string path_;
};

}  // namespace scrivo::testing
