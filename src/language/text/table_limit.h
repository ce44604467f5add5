#pragma once
// Counts of lines, memories, pages and analysed records are 16-bit: a table holds at most
// kMaxTableRows rows, and one row more is an Overflow16 fault of the running operation.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bromwich {

inline constexpr std::size_t kMaxTableRows = 32767;

// True when a table of `rows` rows can take one more.
constexpr bool HasTableRoom(std::size_t rows) { return rows < kMaxTableRows; }

// The 16-bit index that the next row of a table of `rows` rows gets. When the table is full,
// throws the Overflow16 fault "<what>が多すぎます" (what: "変数", "Call文", ...).
std::int16_t NextTableIndex(std::size_t rows, std::string_view what);

}  // namespace bromwich
