/*
 * Checks the text form of a parameter: name, bracketed type, then value.
 */
#include <gtest/gtest.h>

#include "core/scene/TypedParameter.h"

namespace {

TEST(TypedParameterTest, ATypedParameterReadsAsNameTypeAndValue) {
  EXPECT_EQ(TypedParameter("tier", "Int32", "3").ToString(), "TypedParameter tier [Int32]: 3");
}

}  // namespace
