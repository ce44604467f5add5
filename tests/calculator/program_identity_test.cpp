/*
 * Checks the window caption that tells which program is loaded and whether it was edited. Named
 * stores a name with the text that belongs to it, and later texts are compared with that one, so
 * no separate change flag is needed.
 */
#include "calculator/core/program_identity.h"

#include <gtest/gtest.h>

namespace bromwich {
namespace {

constexpr std::u32string_view kCaption = U"Complex Calculator ";

TEST(ProgramIdentity, CaptionNamesTheFileOrSampleAndMarksAChange) {
  ProgramIdentity identity(U"return 1\r\n");
  EXPECT_EQ(identity.Caption(kCaption, U"return 1\r\n"), U"Complex Calculator ");
  // Without a name the star directly follows the caption, and with one a blank separates them.
  EXPECT_EQ(identity.Caption(kCaption, U"return 2\r\n"), U"Complex Calculator *");
  identity.Named(U"/home/u/work/decay.Prg", U"return 2\r\n");
  EXPECT_EQ(identity.Caption(kCaption, U"return 2\r\n"), U"Complex Calculator decay.Prg");
  EXPECT_EQ(identity.Caption(kCaption, U"return 3\r\n"), U"Complex Calculator decay.Prg *");
  EXPECT_FALSE(identity.Changed(U"return 2\r\n"));
  // A sample's caption is its name as it stands, "/" and all.
  identity.Named(U"1/(p+1)", U"return 1/(p+1)", false);
  EXPECT_EQ(identity.ShortName(), U"1/(p+1)");
  EXPECT_EQ(identity.Caption(kCaption, U"return 1/(p+1)"), U"Complex Calculator 1/(p+1)");
}

}  // namespace
}  // namespace bromwich
