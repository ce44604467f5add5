/*
 * Keeps the name and text last passed to Named and derives the caption from them; calling Named
 * again with the current text clears the change mark.
 */
#include "calculator/core/program_identity.h"

namespace bromwich {

void ProgramIdentity::Named(Text name, Text text, bool file) {
  name_ = std::move(name);
  baseline_ = std::move(text);
  file_ = file;
}

Text ProgramIdentity::ShortName() const {
  // A sample's caption is never cut, even at a slash.
  const std::size_t slash = file_ ? name_.find_last_of(U'/') : Text::npos;
  return slash == Text::npos ? name_ : name_.substr(slash + 1);
}

Text ProgramIdentity::Caption(TextView designCaption, const Text& current) const {
  Text caption(designCaption);
  const Text name = ShortName();
  caption += name;
  if (Changed(current)) caption += name.empty() ? U"*" : U" *";  // the caption ends in a blank
  return caption;
}

}  // namespace bromwich
