/*
 * Checks the blackboard and the action dictionary beneath it through recorded effects. The first
 * test appends a line to one shared list from each observer and callback, so a single comparison
 * covers both the calls and their order. The others check typed reads, the text of enumeration
 * keys, and the return values of registering, unregistering and invoking.
 */
#include "core/behaviourtree/BlackBoard.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"

namespace bbtest {
enum class BoardSlot { Ball, Keeper };
}  // namespace bbtest
ENGINE_REGISTER_ENUM(bbtest::BoardSlot, Ball, Keeper);

namespace {

using namespace Quillon::BehaviourTree;
using Strings = std::vector<std::string>;

TEST(BlackBoardTest, WritesAndReadsNotifyObserversAndCallbacks) {
  BlackBoard board;
  Strings seen;
  board.OnPropertyWritten = [&](const std::string& n, const Value& v) { seen.push_back("W " + n + "=" + ToText(v)); };
  board.OnPropertyRead = [&](const std::string& n, const Value& v) { seen.push_back("R " + n + "=" + ToText(v)); };
  auto onWrite = BlackBoard::MakeAction([&](const Value& v) { seen.push_back("w:" + ToText(v)); });
  auto onRead = BlackBoard::MakeAction([&](const Value& v) { seen.push_back("r:" + ToText(v)); });
  // False means the name had no entry yet; a second action under the same name gives true, as the
  // dictionary test below shows.
  EXPECT_FALSE(board.RegisterToWriteCallback("coins", onWrite));
  EXPECT_FALSE(board.RegisterToReadCallback("coins", onRead));

  // 5000000000 does not fit in 32 bits, so the logged text also shows that the value is not
  // narrowed.
  board.WriteProperty("coins", Value(int64_t{5000000000}));
  board.WriteProperty("coins", Value(int64_t{7}));  // replaces, callbacks again
  EXPECT_EQ(ToText(board.ReadProperty("coins")), "7");
  // Only the observer hears of this read, with an empty value; the read callback is registered
  // under "coins" and stays silent.
  EXPECT_TRUE(IsEmpty(board.ReadProperty("missing")));
  EXPECT_TRUE(board.DeleteProperty("coins"));
  EXPECT_FALSE(board.DeleteProperty("coins"));
  EXPECT_EQ(seen, (Strings{"W coins=5000000000", "w:5000000000", "W coins=7", "w:7", "R coins=7", "r:7",
                           "R missing="}));
}

TEST(BlackBoardTest, TypedReadsRaiseForMissingOrOtherTypes) {
  BlackBoard board;
  board.WriteProperty("won", Value(true));
  board.WriteProperty("score", Value(int32_t{3}));
  board.WriteProperty("speed", Value(2.5f));
  EXPECT_TRUE(board.Read<bool>("won"));
  EXPECT_EQ(board.Read<int32_t>("score"), 3);
  EXPECT_FLOAT_EQ(board.Read<float>("speed"), 2.5f);
  EXPECT_THROW(board.Read<bool>("missing"), BlackBoardError);
  // The stored 3 is an int32_t, and a typed read accepts the exact type only, without converting
  // it to bool.
  EXPECT_THROW(board.Read<bool>("score"), BlackBoardError);
  board.Clear();
  EXPECT_TRUE(board.Properties().empty());
}

TEST(BlackBoardTest, EnumKeysUseTheFullTypeNameAndMember) {
  BlackBoard board;
  // KeyOf turns "bbtest::BoardSlot" into "bbtest.BoardSlot" and appends ".Keeper"; the next line
  // looks for that text in the map itself.
  board.WriteProperty(bbtest::BoardSlot::Keeper, Value(std::string("x")));
  EXPECT_EQ(board.Properties().count("bbtest.BoardSlot.Keeper"), 1u);
  EXPECT_EQ(ToText(board.ReadProperty(bbtest::BoardSlot::Keeper)), "x");
}

TEST(ActionDictionaryTest, RegisterUnregisterAndInvoke) {
  ActionDictionary<std::string, int> dict;
  int a = 0, b = 0;
  auto actionA = decltype(dict)::MakeAction([&](const int& v) { a += v; });
  auto actionB = decltype(dict)::MakeAction([&](const int& v) { b += v; });
  EXPECT_FALSE(dict.Invoke("k", 1));
  EXPECT_EQ(dict["k"], nullptr);
  // Still false, so the invoke and the lookup before it did not create an entry for "k".
  EXPECT_FALSE(dict.Register("k", actionA));
  EXPECT_TRUE(dict.Register("k", actionB));
  // A null action is refused for a name that already has an entry, while further down it is
  // accepted for a new one.
  EXPECT_THROW(dict.Register("k", nullptr), std::invalid_argument);
  EXPECT_EQ(dict["k"]->size(), 2u);
  EXPECT_TRUE(dict.Invoke("k", 2));
  // Both actions ran once with 2, giving 2 + 2 = 4; the invoke with 1 came before they were
  // registered and added nothing.
  EXPECT_EQ(a + b, 4);
  EXPECT_FALSE(dict.Unregister("k", nullptr));
  EXPECT_FALSE(dict.Unregister("other", actionA));
  EXPECT_TRUE(dict.Unregister("k", actionA));
  EXPECT_TRUE(dict.Unregister("k", actionB));
  // The name stays registered without callbacks.
  EXPECT_TRUE(dict.Invoke("k", 5));
  // The invoke with 5 returned true because the name is known, yet no action was left to add to
  // the sums.
  EXPECT_EQ(a + b, 4);
  // An empty action registers a new key.
  EXPECT_FALSE(dict.Register("empty", nullptr));
  EXPECT_TRUE(dict.Invoke("empty", 1));
}

}  // namespace
