#pragma once
// The hand-offs of the parsed sheets to the areas above the configuration.
// Each reader hands its result over where it used to call the feature itself,
// so the parse order stays as it is; the composition root binds each hand-off
// to its feature (app/ConfigurationHandOffs.cpp). Unbound, a hand-off
// does nothing and a question answers "none". Main thread only; reset with
// the engine.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigurationManager.h"
#include "config/records/BallBonusData.h"
#include "config/records/CareerTables.h"
#include "config/records/CrossPromoData.h"
#include "config/records/LobbyButtonExtraData.h"
#include "config/records/NewsfeedConfigData.h"
#include "config/records/OfficialKitRecords.h"
#include "config/records/PomPromotion.h"
#include "config/records/PromoExtraData.h"
#include "config/records/RuleConfiguration.h"

struct ConfigurationManager::Hooks {
  // ---- general section ("generalList") ----
  // What the section sets in other areas at each parse.
  struct GeneralSettings {
    int32_t luckyShotUnlockLevel = 4;         // "luckyShotUnlockLvl"
    bool careerTierPopupAutoOpen = true;      // "careerTierPopupAutoOpen" above 0
    std::optional<float> targetWindowTime;    // only when the section has the key
    std::optional<bool> enableOpponentProfile;
  };
  std::function<void(const GeneralSettings& settings)> generalSettings;

  // ---- tiers and career ----
  // The stadium packages the tiers name, each once.
  std::function<void(const std::vector<std::string>& packages)> declareTierBundles;
  // The medals a chapter or stage already has, kept across a new parse; none
  // for one the career does not hold.
  std::function<std::optional<int32_t>(int32_t chapterId)> savedChapterStars;
  std::function<std::optional<int32_t>(int32_t stageId)> savedStageStars;
  // The career's chapters, stages, looks and prizes of one parse.
  std::function<void(CareerTables tables)> careerParsed;
  // The A/B-tested "careerUnlockLevelAbTested" at the end of each A/B parse.
  std::function<void(int32_t level)> careerUnlockLevel;
  // The snapshot packages changed ("careerSnapsPackages").
  std::function<void()> careerSnapsParsed;

  // ---- customisation and balls ----
  std::function<void(const std::vector<std::string>& packages)> declareOfficialKitBundles;
  std::function<void(const std::vector<std::shared_ptr<OfficialKitDescription>>& kits,
                     const std::vector<OfficialKitOrder>& orders)>
      officialKitsParsed;
  // Whether the ball perks are there to take their sheet; the sheet is read only then.
  std::function<bool()> ballsBonusesPresent;
  std::function<void(const BallBonusesByCategory& perks)> ballsBonusesParsed;
  std::function<void(const CustomizationItemsTable& items, const CustomizationItemTypesTable& types,
                     const CustomizationItemGroupsTable& groups, const CustomizationBotConfigurationsTable& botLooks)>
      customizationCatalogueParsed;
  std::function<void(const BallsCatalogue& balls)> ballsParsed;
  // The packages the balls and items name, each once.
  std::function<void(const std::vector<std::string>& packages)> declareCustomizationBundles;

  // ---- products ----
  // One row of the price matrix: a price tier and its trackable price.
  std::function<void(int32_t tier, float price)> priceMatrixTier;
  // The ball a pack's cards of this id bring with them: its product id while
  // the player lacks the ball; none for other cards.
  std::function<std::optional<int32_t>(int32_t cardId)> ballOfMissingCards;

  // ---- deals, events and competitions ----
  std::function<void(Vel_Pom::PomPromotions promotions)> pomParsed;
  std::function<void(const std::map<int32_t, std::shared_ptr<SpecialEventDescription>>& events,
                     const std::map<std::string, std::shared_ptr<CupTypeDescription>>& cupTypes)>
      specialEventsParsed;
  // The session's country competition ("leaderboardID" of the country sheet); empty for none.
  std::function<std::string()> serverScoreboard;

  // ---- match ----
  // One row of "botChat": what the computer opponent says and how often.
  struct BotChatSettings {
    int32_t botChatProb = 10;
    std::optional<std::vector<int32_t>> wonEmoticons, wonPhrasesFK, wonPhrasesSR, loseEmoticons, losePhrasesFK,
        losePhrasesSR;
  };
  std::function<void(const BotChatSettings& chat)> botChatParsed;
  // One row of "wallsConfigurationList": the wall set-ups of each mode, replacing those before.
  std::function<void(const std::vector<std::vector<int32_t>>& targetRace,
                     const std::vector<std::vector<int32_t>>& freeKicks)>
      wallSetUps;

  // ---- promotions, newsfeed and ruled actions ----
  // Each only when the sheet gives at least one promotion.
  std::function<void(std::map<std::string, PromoExtraData::Info> data)> promoExtraDataParsed;
  std::function<void(std::map<std::string, CrossPromoData::Info> data)> crossPromoDataParsed;
  std::function<void(Services::Promotions::LobbyButton::LobbyButtonExtraDataByPromoId data)> lobbyButtonExtraDataParsed;
  std::function<void(NewsfeedConfigData data)> newsfeedParsed;
  std::function<void(const std::vector<Vel_RuledActions::Utils::RuleConfiguration>& rules)> ruledActionsParsed;

  // ---- social, consents and attribution ----
  // A consent group's sheet ("consentsIdfa", "consentsPrivacyPolicy", "consentsTargetedAds",
  // "consentsGeneral") and its section, for each sheet that is there.
  std::function<void(const std::string& sheet, std::optional<ConfigRow> section)> consentGroupParsed;
  std::function<void(std::map<std::string, std::string> tokens)> adjustEventsParsed;

  // ---- stadiums and weather ----
  // Whether a weather manager is there to take the career weather; it is read only then.
  std::function<bool()> weatherPresent;
  std::function<void(std::map<int32_t, std::vector<StadiumWP>> chances, float updateInterval, int32_t minLevel)>
      careerWeatherParsed;
  // The weather name aliases ("weatherFallbacks"), in row order.
  std::function<void(const std::vector<std::pair<std::string, std::string>>& fallbacks)> weatherFallbacksParsed;

  // ---- achievements ----
  std::function<void(int32_t clientVersion, std::vector<Achievement> achievements)> achievementsParsed;
};
