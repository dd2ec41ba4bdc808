/*
 * Checks the list, array, dictionary, string, float, layer-mask and vector helpers on small
 * literal inputs. Lists go in by pointer, so a missing list (nullptr) and an empty one are tried
 * as separate cases. Data is local to each test apart from the engine's shared random generator,
 * which the shuffle test reseeds and then resets at its end.
 */
#include "core/extensions/ListExtensions.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/extensions/ArrayExtensions.h"
#include "core/extensions/DictionaryExtensions.h"
#include "core/extensions/FloatExtensions.h"
#include "core/extensions/Quillon/LayerMaskExtensions.h"
#include "core/extensions/StringExtensions.h"
#include "core/extensions/Vector3Extensions.h"
#include "engine/math/Random.h"

namespace {

TEST(ListExtensionsTest, CsvAndLogForms) {
  std::vector<int32_t> numbers{3, 14, 15};
  EXPECT_EQ(ListExtensions::CreateCSV(&numbers, ','), std::optional<std::string>("3,14,15"));
  std::vector<int32_t> none;
  // An empty list gives an empty string while a missing one gives no string, so callers can tell
  // the two apart.
  EXPECT_EQ(ListExtensions::CreateCSV(&none, ';'), std::optional<std::string>(""));
  EXPECT_EQ(ListExtensions::CreateCSV<int32_t>(nullptr, ','), std::nullopt);
  EXPECT_EQ(StringExtensions::GetIntsFromCSV("3, x,,14 , 15", ','), (std::vector<int32_t>{3, 14, 15}));
  EXPECT_EQ(StringExtensions::GetIntsFromCSV(*ListExtensions::CreateCSV(&numbers, ','), ','), numbers);
  // One sign at most, as the class library reads an integer.
  EXPECT_EQ(StringExtensions::GetIntsFromCSV("+3,+-4,-5,-+6,--7, +8 ,+", ','), (std::vector<int32_t>{3, -5, 8}));

  std::vector<int32_t> three{1, 2, 3};
  EXPECT_EQ(ListExtensions::Log(&three, ", ", std::string("[]")), "[1, 2, 3]");
  EXPECT_EQ(ListExtensions::Log(&three, ",", std::nullopt), "1,2,3");
  // Marks need two characters; a lone "[" is ignored rather than opening without a close.
  EXPECT_EQ(ListExtensions::Log(&three, ",", std::string("[")), "1,2,3");
  EXPECT_EQ(ListExtensions::Log(&none, ",", std::string("[]")), "empty");
  EXPECT_THROW(ListExtensions::Log<int32_t>(nullptr, ",", std::nullopt), std::invalid_argument);
  std::vector<const std::string*> missing{nullptr};
  EXPECT_THROW(ListExtensions::CreateCSV(&missing, ','), std::invalid_argument);
}

TEST(ListExtensionsTest, StringsFromCsv) {
  EXPECT_EQ(StringExtensions::GetStringsFromCSV("a,,b", ',', true), (std::vector<std::string>{"a", "b"}));
  // The blank piece is not empty when tested, and trimming then turns it into "".
  EXPECT_EQ(StringExtensions::GetStringsFromCSV("a, ,b", ',', true), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(StringExtensions::GetStringsFromCSV("", ',', true).empty());
  // The first letter is the two bytes C3 A9 and its upper case C3 89, so both bytes must be
  // converted together; the same letter at the end stays as it is.
  EXPECT_EQ(StringExtensions::Capitalize("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");
  EXPECT_EQ(StringExtensions::Capitalize(""), "");
}

TEST(ListExtensionsTest, SubListInsertAndClamp) {
  std::vector<int32_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<int32_t> out;
  // A negative start becomes 0 before the length is added, so four items still come back, not one.
  EXPECT_EQ(*ListExtensions::SubList(&ten, -3, 4, out), (std::vector<int32_t>{0, 1, 2, 3}));
  // The end 8 + 5 = 13 is cut to the size 10, which leaves two items.
  EXPECT_EQ(*ListExtensions::SubList(&ten, 8, 5, out), (std::vector<int32_t>{8, 9}));
  EXPECT_TRUE(ListExtensions::SubList(&ten, 12, 5, out)->empty());
  std::vector<int32_t> empty;
  EXPECT_EQ(ListExtensions::SubList(&empty, 0, 5, out), &empty);

  // From here on `empty` holds the single 4 that the length check further down relies on.
  ListExtensions::InsertIfNotPresent(&empty, 4);
  ListExtensions::InsertIfNotPresent(&empty, 4);
  EXPECT_EQ(empty, std::vector<int32_t>{4});
  EXPECT_EQ(ListExtensions::GetLastItem(&ten), 9);
  EXPECT_EQ(ListExtensions::GetLastItem<int32_t>(nullptr), 0);

  EXPECT_EQ(ArrayExtensions::GetClamped(&ten, -1), 0);
  EXPECT_EQ(ArrayExtensions::GetClamped(&ten, 10), 9);
  EXPECT_EQ(ArrayExtensions::RecreateWithNewLength(&ten, 3), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(ArrayExtensions::RecreateWithNewLength(&empty, 2), (std::vector<int32_t>{4, 0}));
  // The bounds check throws while the arguments are evaluated, before any item is moved.
  EXPECT_THROW(ListExtensions::Swap(&ten, 0, 10), std::out_of_range);
}

TEST(ListExtensionsTest, ShuffleMovesEveryItemAndFollowsTheSeed) {
  std::vector<int32_t> two{1, 2};
  for (int i = 0; i < 5; ++i) {
    ListExtensions::Shuffle(&two);
    // With two items the only draw is Range(0, 1), which is 0, so each call swaps them: {2, 1}
    // after i = 0, {1, 2} after i = 1.
    EXPECT_NE(two, (i % 2 == 0 ? std::vector<int32_t>{1, 2} : std::vector<int32_t>{2, 1}));
  }
  std::vector<int32_t> a{0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<int32_t> b = a;
  ListExtensions::Shuffle(&a, 42);
  ListExtensions::Shuffle(&b, 42);
  EXPECT_EQ(a, b);
  // Each position from the last down swaps with a strictly lower one, which forms a single cycle,
  // so no value can end at its own index whatever the seed.
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NE(a[i], static_cast<int32_t>(i));
  engine::Random::ResetForTests();
}

struct Thing {
  int id;
};

TEST(DictionaryExtensionsTest, ListsOfObjectsByIdentity) {
  std::map<int32_t, std::optional<std::vector<Thing*>>> dict;
  Thing one{1};
  Thing same{1};
  DictionaryExtensions::AddElement(&dict, 5, &one, true);
  DictionaryExtensions::AddElement(&dict, 5, &one, true);
  DictionaryExtensions::AddElement(&dict, 5, &same, true);
  // `one` is held once despite two calls, and `same` counts apart though its id is equal, because
  // the pointers differ.
  EXPECT_EQ(dict[5]->size(), 2u);
  DictionaryExtensions::RemoveElement(&dict, 5, &same, false);
  EXPECT_EQ(DictionaryExtensions::DequeueElement(&dict, 5), &one);
  EXPECT_EQ(dict.count(5), 0u);
  EXPECT_EQ(DictionaryExtensions::DequeueElement(&dict, 7), nullptr);
  DictionaryExtensions::AddElement(&dict, 8, &one, false);
  DictionaryExtensions::RemoveElement(&dict, 8, &one, true);
  EXPECT_EQ(dict.count(8), 0u);
}

TEST(DictionaryExtensionsTest, LogForms) {
  std::map<std::string, std::optional<std::string>> dict{{"a", "1"}, {"b", std::nullopt}};
  // The marks go round the value, not the key, and an absent value prints as NULL inside them.
  EXPECT_EQ(DictionaryExtensions::Log(&dict, ": ", "; ", "[]"), "a: [1]; b: [NULL]");
  EXPECT_EQ(DictionaryExtensions::Log(&dict, ":", ";", ""), "a:1;b:NULL");
  std::map<std::string, std::optional<std::string>> none;
  EXPECT_EQ(DictionaryExtensions::Log(&none, ":", ";", ""), "empty");
}

TEST(ValueExtensionsTest, FloatsMasksAndVectors) {
  EXPECT_TRUE(FloatExtensions::AlmostEqual(1.0f, 1.0000005f));
  EXPECT_FALSE(FloatExtensions::AlmostEqual(1.0f, 1.00001f));
  // The tolerance shrinks with the operands: for 1e-6 against 0 it is about 1e-12, so even this
  // small value is not almost zero.
  EXPECT_FALSE(FloatExtensions::AlmostZero(0.000001f));
  EXPECT_TRUE(FloatExtensions::AlmostZero(0.0f));
  // 5 is binary 101. Layer 5 matches because it equals the mask's integer, though bit 5 is clear;
  // layer 2 matches by its bit, and layer 1 by neither.
  EXPECT_TRUE(Quillon::Core::LayerMaskExtensions::IsInLayerMask(engine::LayerMask(5), 5));
  EXPECT_TRUE(Quillon::Core::LayerMaskExtensions::IsInLayerMask(engine::LayerMask(5), 2));
  EXPECT_FALSE(Quillon::Core::LayerMaskExtensions::IsInLayerMask(engine::LayerMask(5), 1));
  EXPECT_EQ(Vector3Extensions::LogValues(engine::Vector3(1.0f, -0.5f, 2.0006f)), "(1.000,-0.500,2.001)");
}

}  // namespace
