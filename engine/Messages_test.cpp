/*
 * Tests sending messages by name, from the handler tables up to delivery across an object
 * hierarchy. The handlers append the object's name and the call to one shared list, so a
 * comparison checks who was called, with what value and in what order. The remaining checks read
 * the log for missing receivers, refused arguments and exceptions.
 */
#include "engine/Messages.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "testing/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by all handlers and outlives each test, so SetUp empties it, and tests that send in
// stages clear it between them.
std::vector<std::string> g_calls;

class Page : public engine::Behaviour {
 public:
  void UpdateInterface() { g_calls.push_back(gameObject()->name() + ":UpdateInterface"); }
  void SetScore(int32_t v) { g_calls.push_back(gameObject()->name() + ":SetScore " + std::to_string(v)); }
  void SetSpeed(float v) { g_calls.push_back(gameObject()->name() + ":SetSpeed " + std::to_string(v)); }
  void SetTitle(const std::string& v) { g_calls.push_back(gameObject()->name() + ":SetTitle " + v); }
  void SetVisible(bool v) { g_calls.push_back(gameObject()->name() + ":SetVisible " + (v ? "1" : "0")); }
  // Records "null" for a null pointer, which is how an object of another type arrives.
  void Focus(Page* other) { g_calls.push_back(gameObject()->name() + ":Focus " + (other ? other->gameObject()->name() : "null")); }
  void Fail() { throw std::runtime_error("handler failed"); }
  // Virtual, so the table entry made from &Page::Refresh runs a derived class's override without
  // that class listing it again.
  virtual void Refresh() { g_calls.push_back(gameObject()->name() + ":Page.Refresh"); }

  const engine::MessageTable& Messages() const override {
    // The qualified call fetches the base class's table. An unqualified Messages() would dispatch
    // back to this override while its static is still being initialized.
    static const engine::MessageTable table(Behaviour::Messages(), {
        engine::Message("UpdateInterface", &Page::UpdateInterface),
        engine::Message("SetScore", &Page::SetScore),
        engine::Message("SetSpeed", &Page::SetSpeed),
        engine::Message("SetTitle", &Page::SetTitle),
        engine::Message("SetVisible", &Page::SetVisible),
        engine::Message("Focus", &Page::Focus),
        engine::Message("Fail", &Page::Fail),
        engine::Message("Refresh", &Page::Refresh),
    });
    return table;
  }
};

class ShopPage : public Page {
 public:
  void Refresh() override { g_calls.push_back(gameObject()->name() + ":ShopPage.Refresh"); }
  void Buy() { g_calls.push_back(gameObject()->name() + ":Buy"); }
  const engine::MessageTable& Messages() const override {
    // Page's table is completed first, as an argument to this one, and so is destroyed after it.
    // That keeps the base pointer valid.
    static const engine::MessageTable table(Page::Messages(), {engine::Message("Buy", &ShopPage::Buy)});
    return table;
  }
};

// Adds no handlers of its own, so it stands among the receivers as a component that the messages
// sent here pass over.
class Silent : public engine::Behaviour {};

class MessagesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_calls.clear();
  }
};

TEST_F(MessagesTest, SendMessageCallsEveryReceiverOnTheObjectIncludingDisabledOnes) {
  auto* go = CreateObject("A");
  go->AddComponent<Page>();
  go->AddComponent<Silent>();
  // Disabling a component does not stop messages, hence two identical entries below.
  go->AddComponent<Page>()->SetEnabled(false);
  go->SendMessage("UpdateInterface");
  EXPECT_THAT(g_calls, ElementsAre("A:UpdateInterface", "A:UpdateInterface"));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The same message sent again, as an animator's IK pass does on every frame,
// reaches whatever receivers the object has at that moment.
TEST_F(MessagesTest, RepeatedSendsReachTheReceiversTheObjectHasNow) {
  auto* go = CreateObject("A");
  go->AddComponent<Silent>();
  const auto send = [go] {
    // Cleared on every call, so the returned size counts the receivers of this send alone.
    g_calls.clear();
    go->SendMessage("UpdateInterface", engine::SendMessageOptions::DontRequireReceiver);
    return g_calls.size();
  };
  EXPECT_EQ(send(), 0u);
  EXPECT_EQ(send(), 0u);
  auto* first = go->AddComponent<Page>();
  EXPECT_EQ(send(), 1u);
  go->AddComponent<ShopPage>();
  // ShopPage answers too, because its lookup falls through to Page's table.
  EXPECT_EQ(send(), 2u);
  // Takes effect at once, without a frame step, so the next send already finds only the ShopPage.
  engine::DestroyImmediate(first);
  EXPECT_EQ(send(), 1u);
  // Another component in the destroyed one's place is not taken for it.
  go->AddComponent<Silent>();
  EXPECT_EQ(send(), 1u);
  auto* other = CreateObject("B");
  other->AddComponent<Page>();
  g_calls.clear();
  other->SendMessage("UpdateInterface");
  go->SendMessage("Buy");
  EXPECT_THAT(g_calls, ElementsAre("B:UpdateInterface", "A:Buy"));
}

// Between two sends of the same message, whatever changes the object's
// components (a receiver disabled, one added by a handler mid-send, one
// destroyed at the end of a frame) is seen by the next send, in component order.
TEST_F(MessagesTest, RepeatedSendsFollowReceiversChangedBetweenThem) {
  class Grower : public engine::Behaviour {
   public:
    void UpdateInterface() {
      g_calls.push_back(gameObject()->name() + ":Grow");
      // Adds a page on the first call only. Without the flag every send would add another and the
      // expected lists below would keep growing.
      if (!grown_) gameObject()->AddComponent<Page>();
      grown_ = true;
    }
    const engine::MessageTable& Messages() const override {
      static const engine::MessageTable table(Behaviour::Messages(),
                                              {engine::Message("UpdateInterface", &Grower::UpdateInterface)});
      return table;
    }

   private:
    bool grown_ = false;
  };
  auto* go = CreateObject("A");
  go->AddComponent<Silent>();
  auto* page = go->AddComponent<Page>();
  go->AddComponent<Grower>();
  const auto send = [go] {
    g_calls.clear();
    go->SendMessage("UpdateInterface", engine::SendMessageOptions::DontRequireReceiver);
    // Returns a copy, so clearing g_calls later does not affect a result already taken.
    return g_calls;
  };
  // The page added by the first send's handler is not in that send.
  EXPECT_THAT(send(), ElementsAre("A:UpdateInterface", "A:Grow"));
  // The components are now Silent, Page, Grower and the added Page, and the calls follow that
  // order.
  EXPECT_THAT(send(), ElementsAre("A:UpdateInterface", "A:Grow", "A:UpdateInterface"));
  page->SetEnabled(false);
  EXPECT_THAT(send(), ElementsAre("A:UpdateInterface", "A:Grow", "A:UpdateInterface"));
  engine::Destroy(page);
  // Destroy leaves the component in place until the frame ends, so a frame has to run before the
  // next send can miss it.
  Step();
  EXPECT_THAT(send(), ElementsAre("A:Grow", "A:UpdateInterface"));
  go->AddComponent<Silent>()->SetEnabled(false);
  go->AddComponent<ShopPage>();
  EXPECT_THAT(send(), ElementsAre("A:Grow", "A:UpdateInterface", "A:UpdateInterface"));
  // Another message to the same object, then this one again.
  g_calls.clear();
  go->SendMessage("Buy");
  // Only ShopPage has Buy. The plain Page and the Grower on the same object stay out of it.
  EXPECT_THAT(g_calls, ElementsAre("A:Buy"));
  EXPECT_THAT(send(), ElementsAre("A:Grow", "A:UpdateInterface", "A:UpdateInterface"));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// More objects than the remembered receivers have room for, sent to in turn:
// each keeps getting its own answer however they evict one another.
TEST_F(MessagesTest, InterleavedSendsToManyObjectsReachEachOnesOwnReceivers) {
  // With a page on every third object, 27 of the 80 receive, so two rounds record 54 calls.
  constexpr int kObjects = 80;
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < kObjects; ++i) {
    auto* go = CreateObject("O" + std::to_string(i));
    go->AddComponent<Silent>();
    if (i % 3 == 0) go->AddComponent<Page>();
    objects.push_back(go);
  }
  const auto sendAll = [&objects] {
    g_calls.clear();
    for (int round = 0; round < 2; ++round) {
      for (auto* go : objects) go->SendMessage("UpdateInterface", engine::SendMessageOptions::DontRequireReceiver);
    }
    // A moved-from vector has unspecified contents, so it is cleared before anything is recorded
    // in it again.
    std::vector<std::string> calls = std::move(g_calls);
    g_calls.clear();
    return calls;
  };
  // Rebuilds the call list in sending order: by round, then by object, with one entry for each
  // receiver that `receives` reports for the index.
  const auto expected = [&objects](auto receives) {
    std::vector<std::string> calls;
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < kObjects; ++i) {
        for (int n = receives(i); n > 0; --n) calls.push_back(objects[static_cast<size_t>(i)]->name() + ":UpdateInterface");
      }
    }
    return calls;
  };
  EXPECT_EQ(sendAll(), expected([](int i) { return i % 3 == 0 ? 1 : 0; }));
  // A receiver added to every fourth object between the rounds.
  for (int i = 0; i < kObjects; i += 4) objects[static_cast<size_t>(i)]->AddComponent<Page>();
  // Indices divisible by both 3 and 4, such as 0 and 12, now hold two pages and give two entries
  // in a row; index 4 gives one, index 1 none.
  EXPECT_EQ(sendAll(), expected([](int i) { return (i % 3 == 0 ? 1 : 0) + (i % 4 == 0 ? 1 : 0); }));
}

TEST_F(MessagesTest, MissingReceiverIsAnErrorOnlyWhenRequired) {
  auto* go = CreateObject("A");
  go->AddComponent<Silent>();
  go->SendMessage("UpdateInterface", engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(log().ErrorCount(), 0u);
  go->SendMessage("UpdateInterface");  // RequireReceiver by default
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "SendMessage UpdateInterface has no receiver"));
  go->SetActive(false);
  go->AddComponent<Page>();
  // Drops the error of the earlier send, so the count of one below belongs to the inactive object
  // alone.
  log().Clear();
  go->SendMessage("UpdateInterface");  // inactive objects receive nothing
  EXPECT_THAT(g_calls, IsEmpty());
  EXPECT_EQ(log().Count(engine::LogLevel::Error), 1u);
}

TEST_F(MessagesTest, ArgumentsConvertOrFailLoudly) {
  auto* page = CreateWith<Page>("A");
  auto* other = CreateWith<Page>("B");
  auto* go = page->gameObject();
  go->SendMessage("SetScore", int32_t{7});
  go->SendMessage("SetSpeed", int32_t{2});  // int widens to float
  // The literal must arrive as a string. As a bool it would be refused, since SetTitle takes only
  // the String kind.
  go->SendMessage("SetTitle", "Shop");
  go->SendMessage("SetVisible", true);
  // Cast to Object* because that is the pointer type MessageArg holds; the table's wrapper casts
  // it back to Page*.
  go->SendMessage("Focus", static_cast<engine::Object*>(other));
  go->SendMessage("Focus", static_cast<engine::Object*>(other->gameObject()));  // not a Page: null
  go->SendMessage("UpdateInterface", int32_t{3});  // extra argument ignored
  EXPECT_THAT(g_calls, ElementsAre("A:SetScore 7", "A:SetSpeed 2.000000", "A:SetTitle Shop", "A:SetVisible 1",
                                   "A:Focus B", "A:Focus null", "A:UpdateInterface"));
  EXPECT_EQ(log().ErrorCount(), 0u);

  g_calls.clear();
  go->SendMessage("SetScore", std::string("x"));
  // A missing argument has kind None, which does not convert to Int, so this fails like the string
  // before it.
  go->SendMessage("SetScore");
  EXPECT_THAT(g_calls, IsEmpty());
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "SetScore"), 2u);
  // A method that exists but refuses its argument is not reported as a missing receiver.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "no receiver"), 0u);
}

TEST_F(MessagesTest, DerivedTablesInheritAndOverride) {
  auto* shop = CreateWith<ShopPage>("Shop");
  // ShopPage's table has no Refresh. The entry comes from Page's table and the virtual call picks
  // the override.
  shop->SendMessage("Refresh");
  shop->SendMessage("Buy");
  shop->SendMessage("SetScore", int32_t{1});
  EXPECT_THAT(g_calls, ElementsAre("Shop:ShopPage.Refresh", "Shop:Buy", "Shop:SetScore 1"));
  EXPECT_THAT(shop->Messages().Names(), ::testing::Contains("UpdateInterface"));
  EXPECT_EQ(shop->InvokeMessage("Nope"), engine::MessageCallResult::NoSuchMethod);
  EXPECT_EQ(shop->InvokeMessage("Buy"), engine::MessageCallResult::Called);
  // A bool does not convert to a string; the only conversion between different kinds that carry a
  // value is int to float.
  EXPECT_EQ(shop->InvokeMessage("SetTitle", true), engine::MessageCallResult::WrongArgument);
}

TEST_F(MessagesTest, BroadcastGoesDownActiveObjectsAndUpwardsGoesUp) {
  auto* root = CreateObject("Root");
  auto* a = CreateObject("A", root);
  auto* a1 = CreateObject("A1", a);
  auto* b = CreateObject("B", root);
  for (auto* go : {root, a, a1, b}) go->AddComponent<Page>();
  // Deactivated after its page was added, so B has a receiver and is skipped only for being
  // inactive.
  b->SetActive(false);

  root->BroadcastMessage("UpdateInterface");
  EXPECT_THAT(g_calls, ElementsAre("Root:UpdateInterface", "A:UpdateInterface", "A1:UpdateInterface"));

  g_calls.clear();
  a1->SendMessageUpwards("UpdateInterface");
  // The object itself comes first, then each parent up to the root.
  EXPECT_THAT(g_calls, ElementsAre("A1:UpdateInterface", "A:UpdateInterface", "Root:UpdateInterface"));

  log().Clear();
  b->BroadcastMessage("UpdateInterface");
  // Starting at an inactive object reaches nobody, not even its own page, and is reported once.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "no receiver"), 1u);
}

TEST_F(MessagesTest, ThrowingReceiverIsLoggedAndOthersStillRun) {
  auto* go = CreateObject("A");
  go->AddComponent<Page>();
  go->AddComponent<Page>();
  go->SendMessage("Fail");
  // Both pages throw, and the second entry shows that the first exception did not end the send.
  EXPECT_EQ(log().Count(engine::LogLevel::Exception, "handler failed"), 2u);
  // Calling the component directly has no such guard: the exception reaches the caller.
  EXPECT_THROW(go->GetComponent<Page>()->InvokeMessage("Fail"), std::runtime_error);
}

TEST_F(MessagesTest, ReceiverMayDestroyTheObject) {
  class Closer : public engine::Behaviour {
   public:
    // Destroys the object while the send that called this handler is still running, with another
    // component after this one.
    void Close() { engine::DestroyImmediate(gameObject()); }
    const engine::MessageTable& Messages() const override {
      static const engine::MessageTable table(Behaviour::Messages(), {engine::Message("Close", &Closer::Close)});
      return table;
    }
  };
  auto* go = CreateObject("A");
  go->AddComponent<Closer>();
  go->AddComponent<Page>();
  // Taken before the send because the raw pointer cannot show that its object is gone, while the
  // Ref then tests false.
  engine::Ref<engine::GameObject> ref = go;
  go->SendMessage("Close");
  EXPECT_FALSE(ref);
}

}  // namespace
