#include "core/qrt/IntrusiveList.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

class Item : public QRT::Core::IntrusiveListNode<Item> {};

class IntrusiveListTest : public EngineFixture {
 protected:
  Item* Make(const std::string& name) { return CreateWith<Item>(name); }
  static std::vector<std::string> Names(const QRT::Core::IntrusiveList<Item>& list) {
    std::vector<std::string> names;
    for (Item* item : list) names.push_back(item->gameObject()->name());
    return names;
  }
};

TEST_F(IntrusiveListTest, AddRemoveAtHeadMiddleAndTail) {
  QRT::Core::IntrusiveList<Item> list;
  Item* a = Make("a");
  Item* b = Make("b");
  Item* c = Make("c");
  Item* d = Make("d");
  for (Item* item : {a, b, c, d}) list.Add(item);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(list.Count(), 4);

  EXPECT_TRUE(list.Remove(b));
  EXPECT_EQ(b->previous.get(), nullptr);
  EXPECT_EQ(b->next.get(), nullptr);
  EXPECT_TRUE(list.Remove(a));
  EXPECT_EQ(list.Head(), c);
  EXPECT_EQ(c->previous.get(), nullptr);
  EXPECT_TRUE(list.Remove(d));
  EXPECT_EQ(list.Tail(), c);
  EXPECT_EQ(c->next.get(), nullptr);
  EXPECT_FALSE(list.Remove(b));  // in no list
  EXPECT_TRUE(list.Remove(c));
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(IntrusiveListTest, ContainsClearAndDestroyedHead) {
  QRT::Core::IntrusiveList<Item> list;
  Item* a = Make("a");
  Item* b = Make("b");
  list.Add(a);
  list.Add(b);
  EXPECT_TRUE(list.Contains(b));
  list.Clear();
  EXPECT_FALSE(list.Contains(b));
  EXPECT_EQ(a->next.get(), nullptr);
  EXPECT_EQ(list.Count(), 0);

  // A destroyed head counts as an empty list for the next Add.
  list.Add(a);
  engine::Object::DestroyImmediate(a->gameObject());
  Item* c = Make("c");
  list.Add(c);
  EXPECT_EQ(list.Head(), c);
  EXPECT_EQ(list.Tail(), c);
}

TEST_F(IntrusiveListTest, RemovingTheCurrentItemEndsTheWalk) {
  QRT::Core::IntrusiveList<Item> list;
  Item* a = Make("a");
  Item* b = Make("b");
  Item* c = Make("c");
  list.Add(a);
  list.Add(b);
  list.Add(c);
  std::vector<Item*> seen;
  for (Item* item : list) {
    seen.push_back(item);
    if (item == b) list.Remove(b);
  }
  EXPECT_EQ(seen, (std::vector<Item*>{a, b}));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
