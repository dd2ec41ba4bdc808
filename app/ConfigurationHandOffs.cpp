// The configuration's hand-offs: each parsed sheet reaches the feature that
// takes it, as the readers used to call it, in the same place of the parse
// order. The steps that only tell a feature the parse is done get their
// readers here, by step name.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/ReroraAdjust.h"
#include "engine/Debug.h"
#include "app/ConfigurationSheetsBindings.h"
#include "career/CareerSnapsDownloadsManager.h"
#include "career/core/CareerManager.h"
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "customization/BallsBonuses.h"
#include "customization/BallsManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "economy/OfficialKitsDownloadsManager.h"
#include "economy/OfficialKitsManager.h"
#include "economy/ZeviveDoVari.h"
#include "engine/GameObject.h"
#include "events/SpecialEventsManager.h"
#include "events/WclManager.h"
#include "match/bots/BotChatAI.h"
#include "match/bots/BotProfileCreator.h"
#include "match/control/Rerora.h"
#include "minigames/LuckyShotManager.h"
#include "match/wall/WallManager.h"
#include "missions/AchievementsManager.h"
#include "persistence/Mlp.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraPromoManager.h"
#include "services/ReroraConsents.h"
#include "services/ReroraNewsfeed.h"
#include "services/ReroraRuledActions.h"
#include "services/RuleDefinitionsManager.h"
#include "social/ReroraFacebook.h"
#include "social/gifts/GiftSuggestions.h"

namespace freekick::app {

namespace {

using Hooks = ConfigurationManager::Hooks;

// The null check sits here so that the tier, kit and customization hooks can pass the result of
// Get() straight in. Without a manager the package list is dropped without a message.
void DeclareManaged(Quillon::RYAssetBundles::RYAssetBundlesManager* downloads, const std::vector<std::string>& packages) {
  if (downloads != nullptr) downloads->DeclareBundles(packages, true);
}

void BindGeneralSettings(Hooks& h) {
  h.generalSettings = [](const Hooks::GeneralSettings& settings) {
    LuckyShotManager::LS_UNLOCK_LEVEL = settings.luckyShotUnlockLevel;
    CareerManager::CAREER_TIER_POPUP_AUTO_OPEN = settings.careerTierPopupAutoOpen;
    // Both optional settings overwrite their static only when present. If one parse gives 5 and
    // the next gives no value, targetWindowTime stays 5, whereas the two settings above are
    // replaced by each parse.
    if (settings.targetWindowTime) Rerora::Rerora::targetWindowTime = *settings.targetWindowTime;
    if (settings.enableOpponentProfile) rerora::BotProfileCreator::enableOpponentProfile = *settings.enableOpponentProfile;
  };
}

// The career hooks look the manager up each time they run, so a career created after binding is
// still found and no pointer is kept between calls.
void BindCareer(Hooks& h) {
  h.declareTierBundles = [](const std::vector<std::string>& packages) {
    DeclareManaged(TiersAndStadiumsDownloadsManager::Get(), packages);
  };
  // An empty result means that the career holds no record of the chapter, which differs from a
  // record with 0 stars. HasChapterData is asked first because the result of GetChapterData is
  // dereferenced unchecked; savedStageStars keeps the same order.
  h.savedChapterStars = [](int32_t chapterId) -> std::optional<int32_t> {
    const CareerManager* career = CareerManager::Get();
    if (career == nullptr || !career->HasChapterData(chapterId)) return std::nullopt;
    return career->GetChapterData(chapterId)->stars;
  };
  h.savedStageStars = [](int32_t stageId) -> std::optional<int32_t> {
    const CareerManager* career = CareerManager::Get();
    if (career == nullptr || !career->HasStageData(stageId)) return std::nullopt;
    return career->GetStageData(stageId)->stars;
  };
  // The tables arrive by value and are moved on, so they must not be read here after Initialize.
  // The status update comes second so that it runs with the new tables in place.
  h.careerParsed = [](CareerTables tables) {
    CareerManager* career = CareerManager::Get();
    if (career == nullptr) return;
    career->Initialize(std::move(tables.chapters), std::move(tables.stages), std::move(tables.looks),
                       std::move(tables.prizes));
    career->UpdateCareerStatus(-1, -1);
  };
  h.careerUnlockLevel = [](int32_t level) {
    if (CareerManager* career = CareerManager::Get()) career->SetCareerUnlockLevel(level);
  };
  h.careerSnapsParsed = [] {
    if (CareerSnapsDownloadsManager* downloads = CareerSnapsDownloadsManager::Get()) downloads->RefreshLoadRequest();
  };
  // The A/B parse reads the career sheets only for a career, which then takes its switches.
  ConfigurationManager::SetSectionParser("ParseCareer", [](ConfigurationManager& m) {
    // The career is looked up before the parse and used after it, so it has to outlive
    // ParseCareer. CareerIsEnabled is asked last, once the career sheets of this configuration are
    // read.
    CareerManager* career = CareerManager::Get();
    if (career == nullptr) return;
    m.ParseCareer();
    career->OnConfigDataParsed();
    career->SetupEndlessInfiniteMatches();
    career->SetIsEnabled(m.CareerIsEnabled());
  });
  // The chapters' custom stadium bundles become known to the stadium downloads at each parse.
  ConfigurationManager::SetSectionParser("EventCustomVisualHandler::InitStadiumCareerBundles", [](ConfigurationManager& m) {
    // Empty names are filtered out, so {"a", "", "b"} becomes {"a", "b"}. When nothing is left,
    // the handler still gets the call, with an empty list.
    std::vector<std::string> names;
    for (const std::string& name : m.careerCustomStadiumBundlePackageNames)
      if (!name.empty()) names.push_back(name);
    if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) visuals->InitStadiumCareerBundles(names);
  });
}

void BindCustomisation(Hooks& h) {
  h.declareOfficialKitBundles = [](const std::vector<std::string>& packages) {
    DeclareManaged(OfficialKitsDownloadsManager::Get(), packages);
  };
  h.officialKitsParsed = [](const std::vector<std::shared_ptr<OfficialKitDescription>>& kits,
                            const std::vector<OfficialKitOrder>& orders) {
    if (OfficialKitsManager* manager = OfficialKitsManager::Get()) manager->Setup(kits, orders);
  };
  h.ballsBonusesPresent = [] { return BallsBonuses::Get() != nullptr; };
  h.ballsBonusesParsed = [](const BallBonusesByCategory& perks) {
    if (BallsBonuses* bonuses = BallsBonuses::Get()) bonuses->Setup(perks);
  };
  h.customizationCatalogueParsed = [](const CustomizationItemsTable& items, const CustomizationItemTypesTable& types,
                                      const CustomizationItemGroupsTable& groups,
                                      const CustomizationBotConfigurationsTable& botLooks) {
    if (CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
      catalogue->Initialize(items, types, groups, botLooks);
  };
  // Unlike the customization hand-offs around it, which skip an absent manager, this one goes
  // through GetOrCreate, so the parse can bring the balls manager into being. ballOfMissingCards
  // uses plain Get and does not.
  h.ballsParsed = [](const BallsCatalogue& balls) {
    if (BallsManager* manager = BallsManager::GetOrCreate()) manager->initialize(balls);
  };
  h.declareCustomizationBundles = [](const std::vector<std::string>& packages) {
    DeclareManaged(CustomizationDownloadsManager::Get(), packages);
  };
}

void BindProducts(Hooks& h) {
  h.priceMatrixTier = [](int32_t tier, float price) {
    if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->AddTierInPriceMatrixList(tier, price);
  };
  // Turns a card id into the id of its ball, but only while that ball is not owned. Each check
  // relies on the one before: the id must be a quantity id before the ball is looked up, and the
  // ball must be found before its ownership and data are read. An owned ball gives an empty
  // result, just like an unknown card.
  h.ballOfMissingCards = [](int32_t cardId) -> std::optional<int32_t> {
    BallsManager* balls = BallsManager::Get();
    if (balls == nullptr || !balls->IsBallQuantityId(cardId)) return std::nullopt;
    const BallObj* ball = balls->GetBallByQuantityId(cardId);
    if (ball == nullptr || ball->IsOwned() || !ball->BallData) return std::nullopt;
    return ball->BallData->id;
  };
  // The step name is a plain string key, so the compiler cannot catch a spelling that differs from
  // the parse step's. This reader is a static call; the two registered after it do nothing while
  // their object is absent.
  ConfigurationManager::SetSectionParser("LastGiftSuggestionsGenerationDateUtil::OnConfigDataParsed",
                                         [](ConfigurationManager&) { LastGiftSuggestionsGenerationDateUtil::OnConfigDataParsed(); });
  ConfigurationManager::SetSectionParser("ZeviveDoVari::OnConfigDataParsed", [](ConfigurationManager&) {
    if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->OnConfigDataParsed();
  });
  ConfigurationManager::SetSectionParser("ReroraFacebook::OnConfigDataParsed", [](ConfigurationManager& m) {
    if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->OnConfigDataParsed(m);
  });
  // The highest price paid, for the tier promotions: the product's price tier in the store's matrix.
  Mlp::trackablePriceOf = [](const std::string& headerlessProductId) -> std::optional<float> {
    // The price takes two hops: the product id leads to a ProductData, whose price field is then
    // looked up in the store. With no configuration, product or store the result is empty rather
    // than 0, so an unknown price cannot pass for a free product.
    const ConfigurationManager* config = ConfigurationManager::Get();
    const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(headerlessProductId) : nullptr;
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    if (!product || store == nullptr) return std::nullopt;
    return store->TrackablePrice(product->price);
  };
}

void BindEventsAndMatch(Hooks& h) {
  h.pomParsed = [](Vel_Pom::PomPromotions promotions) {
    if (ReroraPom* pom = ReroraPom::Get()) pom->Setup(std::move(promotions));
  };
  h.specialEventsParsed = [](const SpecialEventsManager::Events& events, const SpecialEventsManager::CupTypes& cupTypes) {
    // A manager that is not up yet reads them itself when first asked.
    if (SpecialEventsManager* manager = SpecialEventsManager::Instance()) manager->Initialize(events, cupTypes);
  };
  h.serverScoreboard = [] {
    const WclManager* wcl = WclManager::Instance();
    return wcl != nullptr ? wcl->serverScoreboard : std::string();
  };
  h.botChatParsed = [](const Hooks::BotChatSettings& chat) {
    BotChatAI::botChatProb = chat.botChatProb;
    BotChatAI::wonEmoticons = chat.wonEmoticons;
    BotChatAI::wonPhrasesFK = chat.wonPhrasesFK;
    BotChatAI::wonPhrasesSR = chat.wonPhrasesSR;
    BotChatAI::loseEmoticons = chat.loseEmoticons;
    BotChatAI::losePhrasesFK = chat.losePhrasesFK;
    BotChatAI::losePhrasesSR = chat.losePhrasesSR;
  };
  // The wall manager of the loaded scenes.
  h.wallSetUps = [](const std::vector<std::vector<int32_t>>& targetRace,
                    const std::vector<std::vector<int32_t>>& freeKicks) {
    Rerora::WallManager* walls = engine::FindObjectOfType<Rerora::WallManager>();
    if (walls == nullptr) return;
    // Both modes are reset before either is filled, so a list that is now empty still gets its
    // reset. With no target race set-ups and two free kick ones, target race is only reset, while
    // free kicks is reset and then gets two calls.
    walls->ResetWallConfigTargetRace();
    walls->ResetWallConfigFreeKicks();
    for (const auto& setUp : targetRace) walls->SetWallConfigTargetRace(setUp);
    for (const auto& setUp : freeKicks) walls->SetWallConfigFreeKicks(setUp);
  };
  h.achievementsParsed = [](int32_t clientVersion, std::vector<Achievement> achievements) {
    AchievementsManager::Instance().Initialize(clientVersion, std::move(achievements));
  };
}

void BindPromotionsAndServices(Hooks& h) {
  h.promoExtraDataParsed = [](std::map<std::string, PromoExtraData::Info> data) {
    if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) promotions->promoExtraData.Setup(std::move(data));
  };
  h.crossPromoDataParsed = [](std::map<std::string, CrossPromoData::Info> data) {
    if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) promotions->crossPromoData.Setup(std::move(data));
  };
  h.lobbyButtonExtraDataParsed = [](ReroraLobbyButton::ExtraDataByPromoId data) {
    if (ReroraLobbyButton* button = ReroraLobbyButton::Get()) button->SetLobbyButtonExtraDataByPromoIds(std::move(data));
  };
  h.newsfeedParsed = [](NewsfeedConfigData data) { ReroraNewsfeed::SetConfiguration(std::move(data)); };
  h.ruledActionsParsed = [](const std::vector<Vel_RuledActions::Utils::RuleConfiguration>& rules) {
    // The rules are instantiated before the component is looked up, so the definitions manager
    // sees them even when nothing takes the result. An absent component is logged here, while the
    // other hand-offs skip quietly.
    auto definitions = Vel_RuledActions::Utils::RuleDefinitionsManager::Instance().Instantiate(rules);
    if (ReroraRuledActions* ruled = ReroraRuledActions::Get()) ruled->OnConfigRulesParsed(std::move(definitions));
    else engine::Debug::LogWarning("[RuledActions] no ruled-actions component: the configured rules are not used");
  };
  h.consentGroupParsed = [](const std::string& sheet, std::optional<ConfigRow> section) {
    ReroraConsents* consents = ReroraConsents::Get();
    if (consents == nullptr) return;
    // The sheet name picks the group: "consentsIdfa" gives idfaParameters, and so on down the
    // chain. A name outside the four listed gives null, and its section is dropped.
    Services::Consents::ReroraConsentsParametersBase* group = sheet == "consentsIdfa"            ? &consents->idfaParameters
                                                              : sheet == "consentsPrivacyPolicy" ? &consents->privacyPolicyParameters
                                                              : sheet == "consentsTargetedAds"   ? &consents->targetedAdsParameters
                                                              : sheet == "consentsGeneral"       ? &consents->generalParameters
                                                                                                 : nullptr;
    // A section that is absent is passed on too, as an empty optional, so it is the group that
    // decides what a sheet without data means.
    if (group != nullptr) group->SetDictionary(std::move(section));
  };
  h.adjustEventsParsed = [](std::map<std::string, std::string> tokens) {
    ReroraAdjust::Instance().SetEventToken(std::move(tokens));
  };
}

void BindStadiums(Hooks& h) {
  h.weatherPresent = [] { return WeatherManager::Instance() != nullptr; };
  // The chances replace the former map whole instead of being merged into it: a key left out of
  // the new configuration is gone from the manager afterwards.
  h.careerWeatherParsed = [](std::map<int32_t, std::vector<StadiumWP>> chances, float updateInterval, int32_t minLevel) {
    WeatherManager* weather = WeatherManager::Instance();
    if (weather == nullptr) return;
    weather->CareeWPS = std::move(chances);
    weather->CareerUpdateInterval = updateInterval;
    weather->minLevel = minLevel;
  };
  h.weatherFallbacksParsed = [](const std::vector<std::pair<std::string, std::string>>& names) {
    // The table is static and optional, so the first parse creates it and later ones add to it,
    // with no WeatherManager needed. emplace does not overwrite: if rain already falls back to
    // cloudy, a later pair of rain and fog leaves the cloudy entry as it is.
    auto& fallbacks = WeatherManager::weatherNameFallbacks();
    if (!fallbacks) fallbacks.emplace();
    for (const auto& [original, fallback] : names) fallbacks->emplace(original, fallback);
  };
  // The part in parentheses belongs to the step's name and calls nothing by itself. The sheet is
  // parsed in the body below, and only when a StadiumPersonalization exists to take it.
  ConfigurationManager::SetSectionParser("StadiumPersonalization::OnConfigDataParsed(ParseStadiumConfigs)",
                                         [](ConfigurationManager& m) {
                                           if (StadiumPersonalization* stadium = StadiumPersonalization::Get())
                                             stadium->OnConfigDataParsed(m.ParseStadiumConfigs());
                                         });
  ConfigurationManager::SetSectionParser(
      "EventCustomVisualHandler::OnConfigDataParsed(ParseEventCustomVisualInfoConfigs, ParseStadiumOverrideTriggerData)",
      [](ConfigurationManager& m) {
        // C++ leaves open which of the two arguments is evaluated first, so neither parse may rely
        // on the other having run.
        if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get())
          visuals->OnConfigDataParsed(m.ParseEventCustomVisualInfoConfigs(), m.ParseStadiumOverrideTriggerData());
      });
  ConfigurationManager::SetSectionParser("StageGraphicManager::OnConfigDataParsed(ParseStagesConfigs)",
                                         [](ConfigurationManager& m) {
                                           if (StageGraphicManager* stages = StageGraphicManager::Instance())
                                             stages->OnConfigDataParsed(m.ParseStagesConfigs());
                                         });
}

}  // namespace

// Has to run before the first parse that should reach these features, because a hook takes part
// only once it is set. The lambdas capture nothing and find their managers when called, so
// managers can be created later. The seven calls set different hooks and step names, so their
// order is free.
void BindConfigurationHandOffs() {
  Hooks& h = ConfigurationManager::hooks();
  BindGeneralSettings(h);
  BindCareer(h);
  BindCustomisation(h);
  BindProducts(h);
  BindEventsAndMatch(h);
  BindPromotionsAndServices(h);
  BindStadiums(h);
}

}  // namespace freekick::app
