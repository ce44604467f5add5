#pragma once
// Text files of programs, data and results. Written as UTF-8 with CR LF line ends, replacing the
// file atomically; read line by line accepting LF, CR LF or CR, and UTF-8 or, for bytes that are
// not valid UTF-8, CP932 (files made on Japanese Windows systems).

#include <string>
#include <string_view>
#include <vector>

#include "language/text/text.h"
#include "language/text/text_lines.h"

namespace bromwich {

// The bytes of a file as text: UTF-16 (little- or big-endian) after a UTF-16 byte-order mark;
// else UTF-8 when they are valid UTF-8 (a leading byte-order mark is dropped), else CP932; a byte
// sequence that none accepts becomes U+FFFD.
Text DecodeFileBytes(std::string_view bytes);

// SplitLines(DecodeFileBytes(bytes)), for UTF-8 without a copy of the whole text: the lines are
// cut from the bytes and decoded one by one.
std::vector<Text> DecodeFileLines(std::string_view bytes);

// Reads a whole file into lines (ReadFileBytes with its size limit, DecodeFileLines). On failure
// returns false, leaves lines empty and puts a description into error (when given).
bool ReadTextFileLines(const std::string& path, std::vector<Text>& lines,
                       std::string* error = nullptr);

// Writes text as UTF-8 with every line break (CR LF, LF or CR) written as CR LF, through
// SaveFileBytes: a regular file is replaced atomically, so a failed write leaves the old file as
// it was. Returns false with a description on failure.
bool WriteTextFile(const std::string& path, TextView text, std::string* error = nullptr);
// UTF-8 bytes with every line break (CR LF, LF or a lone CR) as CR LF.
std::string WithCrLfBytes(std::string_view utf8);
// The same save (SaveFileBytes) of bytes that are already the file's content.
bool WriteFileBytes(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace bromwich
