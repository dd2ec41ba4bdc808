/*
 * Checks both replace functions against one table of texts with "$" as the mark, then tries a
 * longer mark and an empty one.
 */
#include "core/TextPlaceholders.h"

#include <gtest/gtest.h>

namespace {

using Quillon::Core::ReplacedAll;
using Quillon::Core::ReplacedFirst;

TEST(TextPlaceholdersTest, MarksAreReplacedOnceEach) {
  struct Case {
    const char* text;
    const char* value;
    const char* all;
    const char* first;
  };
  const Case cases[] = {
      {"$ of $", "3", "3 of 3", "3 of $"},
      {"no mark", "3", "no mark", "no mark"},
      {"$", "$$", "$$", "$$"},  // a value holding the mark is not searched again
      {"a$b$", "", "ab", "ab$"},
      {"", "x", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplacedAll(c.text, "$", c.value), c.all) << c.text;
    EXPECT_EQ(ReplacedFirst(c.text, "$", c.value), c.first) << c.text;
  }
  EXPECT_EQ(ReplacedAll("{n} and {n}", "{n}", "7"), "7 and 7");
  // find() matches an empty mark at position 0, so without the guard "x" would be inserted there.
  EXPECT_EQ(ReplacedAll("a$", "", "x"), "a$");
  EXPECT_EQ(ReplacedFirst("a$", "", "x"), "a$");
}

}  // namespace
