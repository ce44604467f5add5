/*
 * Creates the directory in the constructor and deletes it in the destructor, so a test's files
 * last as long as the object. Copying is ruled out because two owners would delete the same
 * directory.
 */
#pragma once
// A fresh directory under the system's temporary directory, removed with its contents at the end.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bromwich::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bromwich-test-XXXXXX").string();
    // mkdtemp writes the final name into the buffer it is given, so the pattern must be a writable
    // string and path_ is taken from it afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(std::string_view name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

  void WriteBytes(std::string_view name, std::string_view bytes) const {
    // The temporary stream is closed at the end of the statement, so the bytes can be read back at
    // once. Binary mode keeps line ends as given.
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string ReadBytes(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace bromwich::test
