/*
 * Checks two small value types: which build sets a predefinable string belongs to, and how a typed
 * parameter reads as text.
 */
#include <gtest/gtest.h>

#include "core/scene/PredefinableString.h"
#include "core/scene/TypedParameter.h"

namespace {

TEST(ValueTypesTest, APredefinableStringBelongsOnlyToTheSetsItNames) {
  using S = BuildConfigurationPredefinedSet;
  // Naming no sets means belonging to none of them, S::NONE included.
  const PredefinableString none("host");
  const PredefinableString some("host", {S::DEVELOPMENT, S::LIVE});
  for (S set : {S::NONE, S::EDITOR, S::DEVELOPMENT, S::TEST_CONFIG, S::TEST_BUNDLES, S::LIVE, S::AUTOMATION}) {
    EXPECT_FALSE(none.IsPredefinedFor(set));
    EXPECT_EQ(some.IsPredefinedFor(set), set == S::DEVELOPMENT || set == S::LIVE);
  }
}

TEST(ValueTypesTest, ATypedParameterReadsAsNameTypeAndValue) {
  EXPECT_EQ(TypedParameter("tier", "Int32", "3").ToString(), "TypedParameter tier [Int32]: 3");
}

}  // namespace
