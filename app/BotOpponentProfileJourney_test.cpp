// A computer opponent's profile through the client's own start-up: after a bot
// match the reward page's profile button opens the opponent's card, made up on
// the device from the data a player's own profile reads. The content host
// serves a configuration whose summer cup has run for four days and whose
// season ended nine days ago, with 43 achievement levels: a bot near a level-12
// player counts both, and its card shows the cup, the season's badges, a flag
// of the interface's and its share of the achievements.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessPlayer.h"
#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/bots/BotProfileCreator.h"
#include "match_ui/UIRewardPage.h"
#include "missions/AchievementsManager.h"
#include "social/OtherUserDataStorage.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "testing/ConfigTestSupport.h"
#include "testing/app/RewardJourneySupport.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

namespace bot_opponent_profile_journey {

using freekick::app::HeadlessPlayer;
using freekick::app::journey::kMatchFrames;
using freekick::app::journey::ShownRewardPage;
using protocol::req;
using BadgeType = UIUserDataHeader::ProfileBadgeType;

constexpr int32_t kLevel = 12;
// The packaged configuration's summer cup (event 1, cup 5000001) starts on
// 2027-07-01 10:00; its later events start after the server's clock.
constexpr int32_t kSummerCup = 1;
constexpr int32_t kSummerCupItem = 5000001;
// The server's clock: 2027-07-05 10:00 UTC.
constexpr int64_t kServerNowMs = 1814781600000;
// The season of badges 10001 and 10002, counted from six days after it.
constexpr const char* kSeasonReference = "2027-06-20 00:00:00";
// One more achievement of 40 levels, none reached in a match: 43 levels in all.
constexpr int32_t kExtraLevels = 40;
// The shared generator as the profile is made: whatever the bot's level, its
// draws give a flag of the interface's list (30 in 100), the cup and both
// badges (each 86 in 100 up to level 30).
constexpr int32_t kProfileSeed = 9;

UIUserDataPanel* ShownProfile() {
  engine::GameObject* go = UIRoot::Instance() != nullptr ? UIRoot::Instance()->userDataPanel.get() : nullptr;
  return go != nullptr && go->activeInHierarchy() ? go->GetComponent<UIUserDataPanel>() : nullptr;
}

std::string PackagedConfigurationFile(const std::string& name) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  return config_test::ReadText(std::filesystem::path(source != nullptr ? source : ".") / "data/config" / name);
}

// The packaged configuration with the season moved and the achievement added.
std::string ServedGameConfiguration() {
  nlohmann::json config = nlohmann::json::parse(PackagedConfigurationFile("GameConfiguration.json"));
  nlohmann::json& sheets = config["gameConfig"];
  for (nlohmann::json& badge : sheets["seasonsPassBadges"]) badge["referenceDate"]["_value"] = kSeasonReference;
  std::string ids, objectives, prizes, types;
  for (int32_t level = 1; level <= kExtraLevels; ++level) {
    const std::string sep = level == 1 ? "" : ",";
    ids += sep + std::to_string(900 + level);
    objectives += sep + std::to_string(1000 + level);
    prizes += sep + "10";
    types += sep + "coins";
  }
  sheets["achievementsList"].push_back({{"enabled", {{"_value", true}}},
                                        {"id", {{"_value", 9}}},
                                        {"idAndroid", {{"_value", "ach_veteran"}}},
                                        {"hidden", {{"_value", false}}},
                                        {"actionType", {{"_value", "level_up"}}},
                                        {"progressBar", {{"_value", true}}},
                                        {"actionData", {{"_value", "SET(VAR(level))"}}},
                                        {"titleTag", {{"_value", "ach_levels_title"}}},
                                        {"descriptionTag", {{"_value", "ach_levels_desc"}}},
                                        {"levelIds", {{"_value", ids}}},
                                        {"levelObjectives", {{"_value", objectives}}},
                                        {"prizes", {{"_value", prizes}}},
                                        {"prizeTypes", {{"_value", types}}},
                                        {"sortingOrderUI", {{"_value", 3}}}});
  return config.dump();
}

class BotOpponentProfileJourneyTest : public freekick::app::journey::RewardJourneyFixture {
 protected:
  BotOpponentProfileJourneyTest() : RewardJourneyFixture("bot-profile") {}

  void SetUp() override {
    RewardJourneyFixture::SetUp();
    // A configuration newer than the packaged one, which the client downloads.
    const int32_t version = ConfigurationManager::DEFAULT_LATEST + 1;
    config_test::Files files = {{"GameConfiguration.json", ServedGameConfiguration()}};
    for (const char* name : {"ValueMap.json", "TreatABTestConfiguration.xml", "en_text.json"})
      files.emplace_back(name, PackagedConfigurationFile(name));
    ASSERT_TRUE(config_test::WriteZip(ContentRoot() / std::to_string(version) / "configuration.zip", files));
    PublishContent("latest.txt", std::to_string(version));
    peer_->SetAnswerCreateSession(true);
    ReturningGuest(
        "u-bot-profile", "bot-profile-token", kLevel,
        [](protocol::session_state& data) { data.set_server_timestamp(static_cast<uint64_t>(kServerNowMs)); },
        [this](const req& request, std::vector<req>& replies) { return answers_.Answer(request, replies); });
  }
};

TEST_F(BotOpponentProfileJourneyTest, TheOpponentsCardShowsTheLiveCupTheSeasonBadgesAFlagAndItsAchievements) {
  ASSERT_TRUE(StartClient());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 5);
  player->quitWhenDone = false;
  player->leaveReward = false;
  ASSERT_TRUE(Frames([player] { return player->Done(); }, kMatchFrames));
  ASSERT_EQ(ConfigurationManager::Instance()->latestConfigVersion, ConfigurationManager::DEFAULT_LATEST + 1);
  // The winner's banner lets the opponent's profile be opened.
  ASSERT_TRUE(Frames(
      [] {
        const UIRewardPage* page = ShownRewardPage();
        return page != nullptr && page->opponentProfileButton && page->opponentProfileButton->IsInteractable() &&
               !(page->levelUp && !page->levelUpCompleted);
      },
      2400));
  const OtherUserDataStorage& opponent = OtherUserDataStorage::Instance();
  ASSERT_TRUE(opponent.IsBot());
  const int32_t botLevel = opponent.GetOpponentLevel();
  ASSERT_GE(botLevel, kLevel - 5);
  ASSERT_LT(botLevel, kLevel + 5);
  // Both the cup (four days) and the season (nine days and more) are in the bot's window.
  ASSERT_GE(rerora::BotProfileCreator::GetDayThresholdByLevel(botLevel), 10);

  engine::Random::InitState(kProfileSeed);
  ShownRewardPage()->opponentProfileButton->Press();
  ASSERT_TRUE(Frames([] { return ShownProfile() != nullptr && ShownProfile()->Filled(); }, 600));
  const UIUserDataPanel& popup = *ShownProfile();
  const protocol::user_data& shown = popup.userData;
  EXPECT_EQ(shown.level(), botLevel);
  EXPECT_TRUE(Reached("opponent profile: " + shown.display_name() + ", level " + std::to_string(botLevel) +
                      ", made up on the device"));

  // The strip: the running cup, with what the bot won of it, and both season badges.
  const UIUserDataHeader& header = *popup.userDataHeader;
  std::vector<std::pair<BadgeType, int32_t>> strip;
  int32_t cupQuantity = 0;
  for (const auto& item : header.allBadgeSliderData) {
    strip.emplace_back(item->type, item->id);
    if (item->type == BadgeType::SpecialEvent && item->id == kSummerCup) cupQuantity = item->value;
  }
  std::sort(strip.begin(), strip.end());
  EXPECT_EQ(strip, (std::vector<std::pair<BadgeType, int32_t>>{
                       {BadgeType::SpecialEvent, kSummerCup}, {BadgeType::Season, 10001}, {BadgeType::Season, 10002}}));
  ASSERT_EQ(shown.cups_size(), 1);
  EXPECT_EQ(shown.cups(0).id(), kSummerCupItem);
  EXPECT_EQ(cupQuantity, shown.cups(0).quantity());
  EXPECT_GE(cupQuantity, 1);
  EXPECT_LE(cupQuantity, 3);

  // The flag: one of the interface's flags (never its last), not the player's own.
  const UIData* ui = UIData::Get();
  ASSERT_NE(ui, nullptr);
  std::vector<std::string> flags;
  for (const auto& flag : ui->CountryFlagList) flags.push_back(flag->name());
  ASSERT_GT(flags.size(), 1u);
  flags.pop_back();
  EXPECT_NE(std::find(flags.begin(), flags.end(), shown.country_code()), flags.end()) << shown.country_code();
  ASSERT_TRUE(header.userFlag);
  EXPECT_EQ(header.userFlag->sprite(), ui->GetCountryFlagSprite(shown.country_code()));

  // The achievements: twice to three times its level, at least 5 short of all.
  const int32_t total = AchievementsManager::Instance().GetTotalAchievementsCount(false);
  ASSERT_EQ(total, 3 + kExtraLevels);
  EXPECT_GE(shown.achievements_data_size(), botLevel);
  EXPECT_LE(shown.achievements_data_size(), total - 5);
  ASSERT_TRUE(popup.userDataContent->tfAchievements);
  EXPECT_NE(popup.userDataContent->tfAchievements->text().find(std::to_string(shown.achievements_data_size()) + " / " +
                                                                std::to_string(total)),
            std::string::npos)
      << popup.userDataContent->tfAchievements->text();
}

}  // namespace bot_opponent_profile_journey
