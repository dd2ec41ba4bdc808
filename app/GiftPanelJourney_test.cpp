// The shipped client of a player signed in through the social network, with
// friends' gifts waiting: the gifts button counts the inbox by itself as it
// fills and empties; collecting a gift that brought a product shows the
// congratulation popup with that product until the player collects, while a
// product that reaches the player outside a gift collection shows nothing.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "social/friends/RoreviVozer.h"
#include "social/gifts/UIGiftButton.h"
#include "social/gifts/UIGiftPanel.h"
#include "testing/ClientFixture.h"
#include "testing/FriendAnswers.h"
#include "testing/GiftAnswers.h"
#include "testing/PageDriver.h"
#include "ui/shell/UIDynamicManager.h"

namespace gift_panel_journey_test {

using freekick::testing::ClientFixture;
using freekick::testing::FriendAnswers;
using freekick::testing::GiftAnswers;
using protocol::req;

// The common bag of the packaged configuration.
constexpr int32_t kBagProductId = 3000;

req ProductUpdate(int32_t productId) {
  req r;
  r.set_type(req::UserInfoUpdate);
  protocol::user_info_update* u = r.mutable_user_info_update_data();
  u->set_type(protocol::user_info_update::Product);
  u->set_delta_amount(1);
  u->set_final_amount(1);
  u->set_product_id(productId);
  return r;
}

class GiftPanelJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-gifted", "gifted-token", 9, [](protocol::session_state& s) { s.set_user_coins(1000); });
    // Collecting the second friend's gift brings a bag too, announced before the gift's result.
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
      if (FriendAnswers().Answer(request, replies)) GiftAnswers::PushAll(replies, false);
      if (request.type() == req::GiftActionRequest && request.gift_action_request_data().type() == protocol::ConsumeGift &&
          request.gift_action_request_data().other_party().user_id() == GiftAnswers::kGifts[1].userId)
        replies.push_back(ProductUpdate(kBagProductId));
      gifts_.AnswerKeeping(request, replies);
    });
  }

  void InTheLobbyWithGifts() {
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    ASSERT_TRUE(RunUntil([] { return RoreviVozer::Instance()->GetAllReceivedGifts().size() == 3; }));
    button_ = engine::FindObjectOfType<UIGiftButton>();
    ASSERT_NE(button_, nullptr);
  }

  // The badge's number, or empty while it is hidden.
  std::string Badge() const { return button_->badgeGo->activeSelf() ? button_->tfBadgeLabel->text() : std::string(); }

  static UIGiftPanel* ShownPanel() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr && dynamic->IsElementActive<UIGiftPanel>() ? dynamic->GetElement<UIGiftPanel>() : nullptr;
  }

  // Runs a gift collection to its end.
  void Collect(const std::string& userId) {
    const size_t before = RoreviVozer::Instance()->GetAllReceivedGifts().size();
    RoreviVozer::Instance()->AcceptGift(userId);
    ASSERT_TRUE(RunUntil([&] {
      return !RoreviVozer::Instance()->FlowIsInProgress() &&
             RoreviVozer::Instance()->GetAllReceivedGifts().size() == before - 1;
    }));
  }

  UIGiftButton* button_ = nullptr;
  GiftAnswers gifts_{1000};
};

TEST_F(GiftPanelJourneyTest, AGiftThatBringsABagShowsItUntilCollectedAndTheBadgeFollowsTheInbox) {
  InTheLobbyWithGifts();
  if (HasFatalFailure()) return;
  // Counted by itself once the friends are in.
  ASSERT_TRUE(RunUntil([&] { return Badge() == "3"; })) << "badge: '" << Badge() << "'";

  // A plain coin gift: the badge counts one less, no popup.
  Collect(GiftAnswers::kGifts[0].userId);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(RunUntil([&] { return Badge() == "2"; }));
  RunSeconds(0.5);
  EXPECT_EQ(ShownPanel(), nullptr);

  Collect(GiftAnswers::kGifts[1].userId);
  if (HasFatalFailure()) return;
  UIGiftPanel* panel = ShownPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->productId, "bag_common");
  EXPECT_EQ(panel->tfTitle->text(), "A gift for you!");
  EXPECT_EQ(panel->tfContinue->text(), "Collect");
  EXPECT_TRUE(panel->continueBtn->gameObject()->activeSelf());
  // The coins still come through the gift's own balance.
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 1500u);
  EXPECT_EQ(Badge(), "1");

  // The popup stays until the player collects; then it goes away by itself.
  RunSeconds(3.0);
  ASSERT_EQ(ShownPanel(), panel);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(panel->continueBtn->gameObject()));
  EXPECT_FALSE(panel->continueBtn->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([] { return ShownPanel() == nullptr; }));
}

TEST_F(GiftPanelJourneyTest, AProductOutsideAGiftCollectionShowsNoGiftPopup) {
  InTheLobbyWithGifts();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(peer_->Push(peer_->Connections(), ProductUpdate(kBagProductId)));
  RunSeconds(1.0);
  EXPECT_EQ(ShownPanel(), nullptr);
}

}  // namespace gift_panel_journey_test
