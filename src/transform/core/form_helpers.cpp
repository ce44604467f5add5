/*
 * Does the placement arithmetic and the text reading behind a window's controls, without keeping
 * state. Captions pass through CaptionNumber as optionals, and only ReadParameterCaptions turns a
 * missing number into 0.
 */
#include "transform/core/form_helpers.h"

#include <cmath>
#include <limits>

#include "language/text/number_text.h"

namespace bromwich {

double Midposition(double a, double b, double c) { return a + (b - c) / 2; }

Text StripExtension(TextView title) {
  // Five characters leave at least one before the dot, so ".Prg" stays whole.
  if (title.size() >= 5 && title[title.size() - 4] == U'.') {
    return Text(title.substr(0, title.size() - 4));
  }
  return Text(title);
}

bool SkipBlanks(TextView text, int& pos) {
  while (pos >= 1 && static_cast<std::size_t>(pos) <= text.size() &&
         text[static_cast<std::size_t>(pos - 1)] == U' ') {
    ++pos;
  }
  return pos >= 1 && static_cast<std::size_t>(pos) <= text.size();
}

std::optional<double> CaptionNumber(TextView caption) { return ReadRealNumber(Trim(caption)); }

std::optional<std::int16_t> CaptionWordNumber(TextView caption) {
  const auto x = CaptionNumber(caption);
  if (!x) return std::nullopt;
  const double r = RoundHalfEven(*x);
  // The negated test refuses NaN too. It looks at the rounded value, so 32767.5 becomes 32768 and
  // gives nothing.
  if (!(r >= std::numeric_limits<std::int16_t>::min() &&
        r <= std::numeric_limits<std::int16_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(r);
}

void ReadParameterCaptions(const ParameterCaptions& captions, TransformParams& params) {
  params.WordNumber = CaptionWordNumber(captions.wordNumber).value_or(0);
  params.Tend = CaptionNumber(captions.tend).value_or(0.0);
  params.Ganma = CaptionNumber(captions.ganma).value_or(0.0);
}

}  // namespace bromwich
