// An inbox row as its template builds it: the button each kind of entry
// offers, the shown name, the coin icon's place, the labels after an
// exchange, and the exit clip.

#include "social/friends/UIGiftRequestItem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace gift_request_item_test {

using Type = UIGiftData::GiftType;

// Builds an entry with a fixed user id. The free-gift flag follows the type, so FREE is the one
// type whose name is shown with all its words.
UIGiftData Entry(Type type, const std::string& name, uint32_t amount = 100, bool suggested = false) {
  UIGiftData e;
  e.giftType = type;
  e.giftData.CoreDetails.Id = "u-7";
  e.giftData.CoreDetails.DisplayName = name;
  e.giftData.Amount = amount;
  e.giftData.IsFreeGift = type == Type::FREE;
  e.giftData.IsSuggestedGift = suggested;
  return e;
}

// Each test gets a fresh row made from the real template, so the template's references to buttons,
// labels and icon are tested along with the code.
class GiftRequestItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/friends/GiftRequestItem"), canvas.go);
    ASSERT_NE(go, nullptr);
    item = go->GetComponent<UIGiftRequestItem>();
    ASSERT_NE(item, nullptr);
  }
  template <class T>
  static bool On(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }

  engine::ui::testsupport::TestCanvas canvas;
  UIGiftRequestItem* item = nullptr;
};

TEST_F(GiftRequestItemTest, EachKindOfEntryOffersItsOneButton) {
  struct Case {
    Type type;
    bool accept, acceptAndReturn, send, coinIcon;
  };
  const std::vector<Case> cases = {
      {Type::FREE, true, false, false, true},
      {Type::GIFT_TO_ACCEPT, true, false, false, true},
      {Type::GIFT_TO_ACCEPT_AND_RETURN, false, true, false, true},
      {Type::GIFT_TO_SEND, false, false, true, false},
  };
  // All cases run on the same row, so this also checks that Setup hides the button the previous
  // type had shown.
  for (const Case& c : cases) {
    item->Setup(Entry(c.type, "Ana"));
    EXPECT_EQ(On(item->btAccept), c.accept) << UIGiftData::TypeName(c.type);
    EXPECT_EQ(On(item->btAcceptAndReturn), c.acceptAndReturn) << UIGiftData::TypeName(c.type);
    EXPECT_EQ(On(item->btSend), c.send) << UIGiftData::TypeName(c.type);
    EXPECT_EQ(item->cashIco->activeSelf(), c.coinIcon) << UIGiftData::TypeName(c.type);
  }
  // A suggestion for someone neither a friend nor invitable has no picture to fetch.
  item->Setup(Entry(Type::GIFT_TO_SEND, "Ana", 0, true));
  EXPECT_TRUE(item->avatarUrl.empty());
  // The expected text is the localization key itself, as in the label checks further down.
  EXPECT_EQ(item->tfDescr->text(), "gifting_needs_gift_descr");
  // The first 10 characters are exactly "GiftData: ". The gift's own text in the middle is left
  // unchecked, so its format can change without breaking this test.
  EXPECT_EQ(Entry(Type::GIFT_TO_SEND, "Ana").ToString().substr(0, 10), "GiftData: ");
  EXPECT_NE(Entry(Type::GIFT_TO_SEND, "Ana").ToString().find(", GiftType: GIFT_TO_SEND"), std::string::npos);
}

TEST_F(GiftRequestItemTest, NamesAreCutAtTheSeparatorAndShortenedUnlessAFreeGift) {
  struct Case {
    std::string name, separator;
    bool free;
    std::string shown;
  };
  // The guest name keeps its "#22". "Player 9#1" is not cut at the separator either, but loses
  // everything after the space. "Ana_Maria_3" with "_#" shows that each character of the separator
  // string counts by itself and that the cut is at the last one found: cutting at the first would
  // leave "Ana".
  const std::vector<Case> cases = {
      {"Guest_4411#22", "#", false, "Guest_4411#22"},
      {"Player 9#1", "#", false, "Player"},
      {"Ana Maria#77", "#", false, "Ana"},
      {"Ana Maria#77", "#", true, "Ana Maria"},
      {"Ana_Maria_3", "_#", false, "Ana_Maria"},
      {"Ana", "#", false, "Ana"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIGiftRequestItem::ShownName(c.name, c.separator, c.free), c.shown) << c.name;
  // The same shortening seen through Setup: only the word before the space remains, and rich text
  // is off, so tags in a name could not take effect.
  item->Setup(Entry(Type::GIFT_TO_ACCEPT, "Ana <b>Maria</b>"));
  EXPECT_EQ(item->tfUserName->text(), "Ana");
  EXPECT_FALSE(item->tfUserName->supportRichText());
}

TEST_F(GiftRequestItemTest, TheCoinIconFollowsTheShorterOfTextAndLabel) {
  EXPECT_FLOAT_EQ(UIGiftRequestItem::CoinIconX(10.0f, 100.0f, 300.0f), 142.0f);
  EXPECT_FLOAT_EQ(UIGiftRequestItem::CoinIconX(10.0f, 400.0f, 300.0f), 332.0f);
  // Text exactly as wide as the label counts as filling it: 10 + 300 + 22 = 332, where the other
  // form would give 342.
  EXPECT_FLOAT_EQ(UIGiftRequestItem::CoinIconX(10.0f, 300.0f, 300.0f), 332.0f);
}

TEST_F(GiftRequestItemTest, AnAcceptAndReturnShowsSentThenAccepted) {
  item->Setup(Entry(Type::GIFT_TO_ACCEPT_AND_RETURN, "Ana"));
  // Two successes on one entry: the first shows the sent label and sets requestAccepted, the
  // second finds the flag set and shows the accepted label.
  item->OnRequestSuccess();
  EXPECT_EQ(item->tfAcceptAndReturnBtnLabel->text(), "friends_button_sent");
  item->OnRequestSuccess();
  EXPECT_EQ(item->tfAcceptAndReturnBtnLabel->text(), "gifting_accepted");

  // Setup on the used row must clear the flag, or the next accept-and-return entry would skip its
  // sent label.
  item->Setup(Entry(Type::GIFT_TO_ACCEPT, "Ana"));
  EXPECT_FALSE(item->requestAccepted) << "a new entry starts afresh";
  item->OnRequestSuccess();
  EXPECT_EQ(item->tfAcceptBtnLabel->text(), "gifting_accepted");

  item->Setup(Entry(Type::GIFT_TO_SEND, "Ana", 0, true));
  item->OnRequestSuccess();
  EXPECT_EQ(item->tfSendBtnLabel->text(), "friends_button_sent");
}

TEST_F(GiftRequestItemTest, AcceptAllLocksEveryButtonAndAFailureFreesThem) {
  item->Setup(Entry(Type::GIFT_TO_ACCEPT, "Ana"));
  item->OnAcceptAll();
  // Hidden buttons are checked too, because the lock and its release cover all three whichever is
  // visible.
  EXPECT_FALSE(item->btAccept->interactable());
  EXPECT_FALSE(item->btAcceptAndReturn->interactable());
  EXPECT_FALSE(item->btSend->interactable());
  item->OnFacebookRequestFailure();
  EXPECT_TRUE(item->btAccept->interactable());
  EXPECT_TRUE(item->btSend->interactable());
}

TEST_F(GiftRequestItemTest, TheExitClipPlaysOnceAndEnds) {
  item->Setup(Entry(Type::GIFT_TO_ACCEPT, "Ana"));
  item->StartExitAnim();
  EXPECT_TRUE(item->animating);
  // One second is well past the 0.3 seconds of the fallback timer, so the exit has to be over with
  // a clip or without one.
  StepSeconds(1.0);
  EXPECT_FALSE(item->animating);
  // A new entry in the same row starts without a running exit.
  item->StartExitAnim();
  // Setup arrives while the second exit is still running and must cancel it; otherwise Update
  // would report the new entry as gone.
  item->Setup(Entry(Type::FREE, "Bo"));
  EXPECT_FALSE(item->animating);
}

}  // namespace gift_request_item_test
