#pragma once
// Saving bytes to a path without losing what was there. A regular file is replaced atomically
// (a temporary file in its directory, renamed over it) and keeps its owner and mode where the
// process may keep them; a symbolic link is followed and its target saved that way; a file with
// further hard links is rewritten in place so every name keeps seeing it; a device or FIFO is
// written directly.

#include <string>
#include <string_view>

namespace bromwich {

// Returns false with a description in error (when given) on failure.
bool SaveFileBytes(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace bromwich
