// Emotes won as prizes through the app's own start-up: a silent reward's
// emote is reported as collected from the season page whichever feature
// granted it; an emote card on the bag page is reported from the bag page
// each time it is filled and asks once for the package its art comes in.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/BagData.h"
#include "config/records/BagsProduct.h"
#include "config/records/TimedBagReward.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/UIEmoteHeader.h"
#include "customization/emotes/UIEmoteItem.h"
#include "economy/UIShopPopup.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "protocol/req.pb.h"
#include "engine/ui/Text.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/ClientFixture.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"

namespace emote_prizes_journey {

using freekick::testing::ClientFixture;
using protocol::req;

// The packaged catalogue's emotes come with the client; this one's art is downloaded.
constexpr int32_t kPackagedEmote = 35001;
constexpr int32_t kDownloadedEmote = 35090;
// An emote id the player does not own yet.
constexpr int32_t kGrantedEmote = 35002;
constexpr const char* kEmotePackage = "emotes_victory_extra";

class EmotePrizesJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    peer_->SetSessionState(session);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 6));
    });
  }

  bool ReachMainPage() {
    return StartClient() && RunUntil([] { return UIManager::ActivePageName() == "MainPage"; });
  }

  // The placements of the collected emotes reported for `emoteId`, in order.
  static std::vector<std::string> PlacementsOf(const freekick::testing::PostedAnalyticsEvents& posted, int32_t emoteId) {
    std::vector<std::string> placements;
    const std::string id = "\"emotes_id\":" + std::to_string(emoteId) + ",";
    for (const std::string& payload : posted.OfType("emotes_collected")) {
      if (payload.find(id) == std::string::npos) continue;
      const std::string key = "\"placement\":\"";
      const size_t at = payload.find(key);
      if (at == std::string::npos) continue;
      const size_t from = at + key.size();
      placements.push_back(payload.substr(from, payload.find('"', from) - from));
    }
    return placements;
  }
};

TEST_F(EmotePrizesJourneyTest, ASilentRewardsEmoteIsReportedFromTheSeasonPage) {
  ASSERT_TRUE(ReachMainPage());
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  req push;
  push.set_type(req::SilentRewardResponse);
  protocol::user_info_update& record = *push.mutable_silent_reward_response_data()->add_user_info_update_data();
  record.set_type(protocol::user_info_update::Product);
  record.set_delta_amount(1);
  record.set_final_amount(1);
  record.set_product_id(kGrantedEmote);
  ASSERT_FALSE(PlayerData::Instance()->OwnProduct(kGrantedEmote));
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([] { return PlayerData::Instance()->OwnProduct(kGrantedEmote); }, 600));
  RunSeconds(0.5);
  EXPECT_EQ(PlacementsOf(analytics.posted, kGrantedEmote), std::vector<std::string>{"SeasonPage"});
}

TEST_F(EmotePrizesJourneyTest, AnEmoteCardOnTheBagPageAsksForItsPackageOnceAndIsReportedFromTheBagPage) {
  ASSERT_TRUE(ReachMainPage());
  EmoteConfigData downloaded;
  downloaded.id = kDownloadedEmote;
  downloaded.type = EmoteSystem::EmoteType::Victory;
  downloaded.packageName = kEmotePackage;
  EmoteSystem::Instance().AddEmote(downloaded);

  // A wheel's bag: its contents come with it, two cards of the downloaded emote among them.
  TimedBagReward bag;
  bag.bagCategory = BagData::BagCategory::timedCommon;
  bag.IsTimed = true;
  bag.products = {BagsProduct(kDownloadedEmote, 1, 0), BagsProduct(kPackagedEmote, 1, 0),
                  BagsProduct(kDownloadedEmote, 1, 0), BagsProduct(8000, 100, 0)};
  UIOpenBagPage::FromSpinAndWin = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  UIOpenBagPage::PreOpenedBagReward = bag;
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(bag.bagCategory);
  UIManager::GoToPage("OpenBagPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 120));

  freekick::testing::PostedAnalyticsEventsInScope analytics;
  page->OpenBag();
  EXPECT_EQ(page->requiredEmotesPackageNames, std::vector<std::string>{kEmotePackage}) << "once, and none for packaged art";
  EXPECT_TRUE(page->requiredPackageNames.empty());
  ASSERT_TRUE(RunUntil([page] { return page->tokensInstantiated && page->AreBagCardsReady(); }, 900));
  EXPECT_EQ(PlacementsOf(analytics.posted, kDownloadedEmote), (std::vector<std::string>{"OpenBagPage", "OpenBagPage"}));
  EXPECT_EQ(PlacementsOf(analytics.posted, kPackagedEmote), std::vector<std::string>{"OpenBagPage"});
}

// An emote card shows the emote's own cell: its name under the rarity's
// header, locked until the player owns it; a tap on the shown card wears the
// emote through the cell, which then shows it worn.
TEST_F(EmotePrizesJourneyTest, AnEmoteCardShowsTheEmoteCellWhoseTapWearsTheEmoteOnceOwned) {
  ASSERT_TRUE(ReachMainPage());
  // A catalogue emote the player does not own yet, its art in memory.
  constexpr int32_t kWonEmote = 36300;
  EmoteSystem::Instance().AddEmote({.id = kWonEmote, .tag = "spin", .nameId = "emote_name_36300",
                                    .type = EmoteSystem::EmoteType::Victory, .foundInBags = true,
                                    .rarity = CustomizationItemRarity::vip},
                                   std::make_shared<EmoteScriptableVictory>());
  TimedBagReward bag;
  bag.bagCategory = BagData::BagCategory::timedCommon;
  bag.IsTimed = true;
  bag.products = {BagsProduct(kWonEmote, 1, 0)};
  UIOpenBagPage::FromSpinAndWin = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  UIOpenBagPage::PreOpenedBagReward = bag;
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(bag.bagCategory);
  UIManager::GoToPage("OpenBagPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 120));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 120));
  page->OpenBag();
  ASSERT_TRUE(RunUntil([page] { return page->tokensInstantiated && page->AreBagCardsReady(); }, 900));

  EquipToken* card = nullptr;
  for (EquipToken* token : page->EquipTokens())
    if (token->emoteId == kWonEmote) card = token;
  ASSERT_NE(card, nullptr);
  UIEmoteItem* cell = card->EmoteView();
  ASSERT_NE(cell, nullptr) << "the card carries the emote's cell, not a stand-in";
  ASSERT_TRUE(cell->configData.has_value());
  EXPECT_EQ(cell->configData->id, kWonEmote);
  ASSERT_NE(cell->emoteHeader.get(), nullptr);
  EmoteSystem& emotes = EmoteSystem::Instance();
  ASSERT_FALSE(PlayerData::Instance()->OwnProduct(kWonEmote));
  EXPECT_EQ(cell->emoteHeader->tfName->text(), LocalizationManager::Localized("menu_locked"));
  EXPECT_TRUE(cell->lockedGo->activeSelf());

  // Not the player's yet: the cell refuses the tap.
  RunSeconds(0.1);
  card->OnCanvasTokenClick();
  EXPECT_FALSE(emotes.IsEquipped(kWonEmote));

  // Owned (the bag's answer granted it): the tap wears it and the cell shows it worn.
  PlayerData::Instance()->UpdateProduct(std::to_string(kWonEmote), protocol::user_info_update::Product, 1);
  cell->Refresh();
  EXPECT_FALSE(cell->lockedGo->activeSelf());
  EXPECT_NE(cell->emoteHeader->tfName->text(), LocalizationManager::Localized("menu_locked"));
  RunSeconds(0.1);
  card->OnCanvasTokenClick();
  EXPECT_TRUE(emotes.IsEquipped(kWonEmote));
  EXPECT_TRUE(cell->equippedGo->activeSelf());
}

}  // namespace emote_prizes_journey
