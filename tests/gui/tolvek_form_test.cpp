/*
 * Builds the transform window alone and checks its Japanese title.
 */
#include "transform/tolvek_form.h"

#include <gtest/gtest.h>

TEST(TolvekForm, CaptionIsJapanese) {
  bromwich::TolvekForm window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("逆ラプラス変換"));
}
