/*
 * Checks that a row count serves as the next index up to 32766, while a count of 32767 raises an
 * overflow fault whose message starts with the given name.
 */
#include "language/text/table_limit.h"

#include <gtest/gtest.h>

#include "language/text/fault.h"

namespace bromwich {
namespace {

TEST(TableLimit, The32767thRowIsTheLast) {
  EXPECT_EQ(NextTableIndex(0, "変数"), 0);
  EXPECT_EQ(NextTableIndex(32766, "変数"), 32766);
  EXPECT_TRUE(HasTableRoom(32766));
  EXPECT_FALSE(HasTableRoom(32767));
  try {
    NextTableIndex(32767, "Call文");
    ADD_FAILURE() << "no fault";
  } catch (const LanguageFault& fault) {
    EXPECT_EQ(fault.kind(), FaultKind::Overflow16);
    EXPECT_STREQ(fault.what(), "Call文が多すぎます");
  }
}

}  // namespace
}  // namespace bromwich
