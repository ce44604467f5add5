#pragma once
// Which program the editor holds: the name it was last read, written or chosen under (a file's
// path or a sample's caption) and its text then, so that a change since can be told and shown.

#include "language/text/text.h"

namespace bromwich {

class ProgramIdentity {
 public:
  // The text as it is now, with no name (at start).
  explicit ProgramIdentity(Text text = {}) : baseline_(std::move(text)) {}

  // The program was read or written as the file `name` (chosen as the sample `name` when file is
  // false) and has `text` now.
  void Named(Text name, Text text, bool file = true);
  bool Changed(const Text& current) const { return current != baseline_; }
  // A file's name without its directory; a sample's caption as it is.
  Text ShortName() const;
  const Text& Name() const { return name_; }
  // The design's caption followed by the short name and " *" (or "*" after no name) while the
  // text differs.
  Text Caption(TextView designCaption, const Text& current) const;

 private:
  Text name_;
  Text baseline_;
  bool file_ = false;
};

}  // namespace bromwich
