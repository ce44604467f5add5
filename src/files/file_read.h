#pragma once
// Reading the bytes of a program or data file with a size limit, checked before reading where the
// file tells its size and while reading where it does not (pipes, devices).

#include <cstddef>
#include <iosfwd>
#include <string>

namespace bromwich {

// Program and data files above this size are refused: far above any real one (a data file of
// 4096 samples with its listing is well below 1 MiB), and low enough that reading one never
// needs more than a few hundred MiB.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{16} << 20;

// On failure returns false, leaves bytes empty and puts a description into error (when given).
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr,
                   std::size_t limit = kMaxTextFileBytes);

// The same for a stream (standard input), read to its end; what names it in error is name.
bool ReadStreamBytes(std::istream& in, const std::string& name, std::string& bytes,
                     std::string* error = nullptr, std::size_t limit = kMaxTextFileBytes);

}  // namespace bromwich
