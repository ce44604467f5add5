/*
 * Names the 16-bit numbers that stand for statement forms, so that the result of ClassifyStatement
 * can be compared by name, as the reading warnings do with End. No name here has the value 0,
 * which is the kind SetCode gives a newly appended line.
 */
#pragma once
// Statement codes of the keyword table and the kinds stored in an analysed line.

#include <cstdint>

namespace bromwich {

namespace StatementKind {
inline constexpr std::int16_t Analysing = -1;
// Equal to Analysing, so the number alone cannot tell the two apart; it depends on where the value
// was read.
inline constexpr std::int16_t NoKeyword = -1;
inline constexpr std::int16_t End = 1;
inline constexpr std::int16_t Dim = 2;
inline constexpr std::int16_t Global = 3;
inline constexpr std::int16_t Call = 4;
inline constexpr std::int16_t For = 5;
inline constexpr std::int16_t Next = 6;
inline constexpr std::int16_t ExitFor = 7;
inline constexpr std::int16_t Do = 8;
inline constexpr std::int16_t Loop = 9;
inline constexpr std::int16_t ExitDo = 10;
inline constexpr std::int16_t If = 11;
inline constexpr std::int16_t Else = 12;
inline constexpr std::int16_t ElseIf = 13;
inline constexpr std::int16_t EndIf = 14;
inline constexpr std::int16_t Return = 15;
inline constexpr std::int16_t FunctionHeader = 16;
inline constexpr std::int16_t ExitFunction = 17;
inline constexpr std::int16_t SelectCase = 18;
inline constexpr std::int16_t Case = 19;
inline constexpr std::int16_t CaseElse = 20;
inline constexpr std::int16_t EndSelect = 21;
inline constexpr std::int16_t BareCall = 22;
inline constexpr std::int16_t Until = 23;
inline constexpr std::int16_t While = 24;
inline constexpr std::int16_t Assignment = 100;
}  // namespace StatementKind

}  // namespace bromwich
