#pragma once
// "bromwich-cli help language": the calculation language in short (docs/language.md in full).

namespace bromwich::cli {

extern const char* const kLanguageHelp;

}  // namespace bromwich::cli
