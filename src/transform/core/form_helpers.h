#pragma once
// Small helpers of the transform window: child-window placement, file titles, and the
// parameter captions read as numbers (always with "." as the decimal point). SplitPath and
// EnsureTrailingBackslash are those of files/dialog_directories.h.

#include <cstdint>
#include <optional>

#include "language/text/text.h"
#include "transform/core/transform_params.h"

namespace bromwich {

// a + (b − c) / 2: the left (top) of a child of width (height) c centred over a window at a of
// width (height) b.
double Midposition(double a, double b, double c);

// The title without its extension when it has at least 5 characters and a "." fourth from the
// end (abc.Prg → abc); otherwise unchanged.
Text StripExtension(TextView title);

// Advances pos (1-based) over blanks; false when it passes the end of the text.
bool SkipBlanks(TextView text, int& pos);

// A caption read as a number: blanks around it are ignored; nothing when it is no number.
std::optional<double> CaptionNumber(TextView caption);

// N as the 16-bit integer of the caption (rounded half to even); nothing when the caption is no
// number or leaves the 16-bit range.
std::optional<std::int16_t> CaptionWordNumber(TextView caption);

struct ParameterCaptions {
  Text wordNumber, tend, ganma;
};

// ReadParameterLabels: WordNumber, Tend and Ganma from the captions; a caption that does not
// read leaves 0.
void ReadParameterCaptions(const ParameterCaptions& captions, TransformParams& params);

}  // namespace bromwich
