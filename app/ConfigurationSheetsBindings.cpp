/*
 * Fills in the callbacks through which client features pull configuration data, report triggers to
 * the server and act on the What's New button. Callbacks that read sheets go through Parsed(), so
 * until the first parse is done they answer with null or an empty optional. A level-up goes from
 * PlayerData to the triggers manager, out through the server connection, and its acknowledgement
 * comes back to the same manager. Binding itself looks nothing up: each callback finds its
 * singletons when it runs, so they can be created after binding.
 */
#include "app/ConfigurationSheetsBindings.h"
#include "app/ClubPagesBindings.h"

#include "app/Subsystems.h"
#include "ranks/UILeaderboardPage.h"
#include "config/ClientTriggersManager.h"
#include "config/ConfigurationManager.h"
#include "downloads/BackgroundImagesHandler.h"
#include "economy/UIShopScrollerPage.h"
#include "controller/GameManager.h"
#include "lobby/UIHubPage.h"
#include "lobby/UIMainPage.h"
#include "minigames/LuckyShotManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "engine/Debug.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "platform/UrlOpener.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

// The balls panel's trails tab.
constexpr int32_t kTrailsTab = 1;

void BindClientTriggers() {
  // The level travels as text beside its type name: reaching level 7 triggers with {"level",
  // "Int32", "7"}.
  PlayerData::levelUpTrigger = [](int32_t level) {
    if (ClientTriggersManager* triggers = ClientTriggersManager::Get())
      triggers->Trigger(ClientTriggerEventType::LevelUp, true,
                        std::vector<TypedParameter>{{"level", "Int32", std::to_string(level)}});
  };
  net::ServerConnectionServices::onTriggerAcknowledged = [](int32_t uid) {
    if (ClientTriggersManager* triggers = ClientTriggersManager::Get()) triggers->ReceiveAckFromServer(uid);
  };
  // Without a session the report stays pending; the next set-up sends it again.
  ClientTriggersManager::sendTriggerRequest = [](int32_t triggerId, int32_t uid, bool isFresh) {
    // An open connection is not enough by itself: the request also waits until the session state
    // has arrived.
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr || !connection->IsConnected() || !connection->SessionStateArrived()) return;
    connection->SendClientTriggerRequest(triggerId, uid, isFresh);
  };
}

// The configuration once its first parse has run; null before.
ConfigurationManager* Parsed() {
  ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr && config->dataReady ? config : nullptr;
}

void BindStadiumSheets() {
  // Hands out a pointer into the configuration itself, not a copy, so it must not be kept beyond
  // the configuration's life. A null pointer means that no parse has run yet; a pointer to an
  // empty optional means that the parsed configuration has no background list.
  BackgroundImagesHandler::backgrounds = []() -> const std::optional<BackgroundImagesHandler::BackgroundList>* {
    const ConfigurationManager* config = Parsed();
    return config != nullptr ? &config->GetAllMainpageBgData() : nullptr;
  };
  StageGraphicManager::hooks().parseStagesConfigs = []() -> std::optional<StageGraphicManager::StageMap> {
    const ConfigurationManager* config = Parsed();
    return config != nullptr ? config->ParseStagesConfigs() : std::nullopt;
  };
  // For a stadium look, an event visual handler or a weather manager made after the first parse.
  StadiumPersonalization::hooks().parseStadiumConfigs =
      []() -> std::optional<std::vector<StadiumPersonalization::ConfigurationPtr>> {
    const ConfigurationManager* config = Parsed();
    return config != nullptr ? config->ParseStadiumConfigs() : std::nullopt;
  };
  EventCustomVisualHandler::hooks().parseCustomVisuals =
      []() -> std::optional<EventCustomVisualHandler::ParsedVisuals> {
    const ConfigurationManager* config = Parsed();
    if (config == nullptr) return std::nullopt;
    // Members in braces are evaluated from left to right, so the custom visuals are parsed before
    // the override triggers.
    return EventCustomVisualHandler::ParsedVisuals{config->ParseEventCustomVisualInfoConfigs(),
                                                   config->ParseStadiumOverrideTriggerData()};
  };
  WeatherManager::hooks().careerWeather = []() -> std::optional<WeatherManager::CareerWeather> {
    const ConfigurationManager* config = Parsed();
    if (config == nullptr) return std::nullopt;
    // The chances decide the whole answer: without them the result is empty, and the interval and
    // minimum level are not read.
    std::optional<std::map<int32_t, std::vector<StadiumWP>>> chances = config->ParseStadiumWeatherConfiguration();
    if (!chances) return std::nullopt;
    return WeatherManager::CareerWeather{
        std::move(*chances), config->ExtractFloatFromDictionary("careerWeaterUpdateInterval", config->GeneralSection(), 8.0f),
        config->ExtractIntFromDictionary("minLevelForWeather", config->GeneralSection(), 4)};
  };
}

// The legacy preference copy names each achievement's keys by its id.
void BindAchievements() {
  UserPlayerPrefsHandler::hooks().achievementIds = []() -> std::optional<std::vector<std::string>> {
    std::vector<std::string> ids;
    ConfigurationManager* config = Parsed();
    if (config == nullptr) return std::nullopt;
    // The catch encloses the whole loop, so a format error ends the reading and the ids gathered
    // up to then are returned. When the list itself fails to read, that is an empty list, which
    // the caller can tell from the empty optional given before the first parse.
    try {
      for (const Achievement& achievement : config->GetParsedAchiList()) ids.push_back(achievement.id);
    } catch (const ConfigurationFormatError& e) {
      engine::Debug::LogError(std::string("[ConfigurationManager] the achievements do not read: ") + e.what());
    }
    return ids;
  };
}

// The What's New continue button: the shop, the platform's address and store
// openers and the main page's entries are here; the hub page's are not yet.
void BindWhatsNewActions(UnwiredList& /*waiting*/) {
  // The startup area and the footer flag are static and set before the popup is pushed, so they
  // are in place when the page opens. Without a section id the area keeps its current value.
  WhatsNew::WhatsNewData::hooks().openShop = [](const std::optional<std::string>& sectionId) {
    if (sectionId) UIShopScrollerPage::areaToBeShownAtStartup = *sectionId;
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_panel", false);
    UIShopScrollerPage::shopOpenedFromFooter = true;
    if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
  };
  // The action checked the address already (IsOpenableUrl).
  WhatsNew::WhatsNewData::hooks().openUrl = [](const std::string& address) { platform::UrlOpener::Open(address); };
  // This address comes from the configuration, not from the action, so it gets its own check
  // before it is opened. An empty setting is passed over quietly; one that fails the check is
  // logged.
  WhatsNew::WhatsNewData::hooks().openStorePage = [] {
    const ConfigurationManager* config = ConfigurationManager::Get();
    if (config == nullptr || config->storePageUrl.empty()) return;
    if (!ConfigurationManager::IsOpenableUrl(config->storePageUrl)) {
      engine::Debug::LogWarning("[WhatsNew] the store page setting is not a plain web address");
      return;
    }
    platform::UrlOpener::Open(config->storePageUrl);
  };
  // The main page's own entries; the notice shows on it.
  WhatsNew::WhatsNewData::hooks().openPage = [](WhatsNew::WhatsNewData::ActionContinue action) {
    using A = WhatsNew::WhatsNewData::ActionContinue;
    UIRoot* root = UIRoot::Instance();
    // This check covers more than the main page's own entries. The hub and leaderboard cases below
    // use root without testing it, which holds only because a null root leaves main null and
    // returns here.
    UIMainPage* main = root != nullptr && root->MainPage ? root->MainPage->GetComponent<UIMainPage>() : nullptr;
    if (main == nullptr) {
      engine::Debug::LogWarning("[WhatsNew] no main page; the continue action does nothing");
      return;
    }
    switch (action) {
      case A::OpenCustomize:
        main->OpenCustomizeImmediately();
        return;
      case A::OpenSpinAndWin:
        main->OnSpinWinClick();
        return;
      case A::OpenCareer:
        main->PlayCareerClick();
        return;
      case A::OpenLuckyShot:
        // The manager lives across scenes; it refuses itself without a status or a set-up.
        if (LuckyShotManager* lucky = LuckyShotManager::GetOrCreate(true)) lucky->Setup();
        return;
      case A::OpenBalls:
      case A::OpenTrails:
      case A::OpenSkills:
      case A::OpenKits:
      case A::OpenEmotes: {
        // The hub opens straight on the section the notice is about.
        UIHubPage* hub = root->HubPage ? root->HubPage->GetComponent<UIHubPage>() : nullptr;
        if (hub == nullptr) {
          engine::Debug::LogWarning("[WhatsNew] no hub page; the continue action does nothing");
          return;
        }
        // Each flag is written as true or false, so an earlier choice does not linger: OpenKits
        // after OpenBalls clears the ball flag and sets the kits one. They are set before GoToPage
        // so that the hub finds them when it opens. The panel tab is forced for trails alone.
        hub->goToBallPageImmediate = action == A::OpenBalls || action == A::OpenTrails;
        hub->goToSkillsPageImmediate = action == A::OpenSkills;
        hub->goToKitsPageImmediate = action == A::OpenKits;
        hub->goToEmotesPageImmediate = action == A::OpenEmotes;
        if (action == A::OpenTrails) hub->forceBallPanelTab = kTrailsTab;
        UIManager::GoToPage("HubPage");
        if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("HubPage", false);
        return;
      }
      case A::OpenClubs:
        OpenClubsFromWhatsNew();
        return;
      case A::OpenLeaderboard: {
        UILeaderboardPage* board = root->LeaderboardPage ? root->LeaderboardPage->GetComponent<UILeaderboardPage>() : nullptr;
        // The tab is chosen before the page change. If the leaderboard component is not found, the
        // page is still requested, just without a chosen tab.
        if (board != nullptr) board->SetSavedLeaderboardCategortyTab(UILeaderboardPage::LeaderboardCategories::League);
        UIManager::GoToPage("LeaderboardPage");
        if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("LeaderboardPage", false);
        return;
      }
      case A::ClubsTutorial:
        StartClubsTutorialFromWhatsNew();
        return;
      default:
        engine::Debug::Log("[WhatsNew] continue action " + std::to_string(static_cast<int32_t>(action)) +
                           " has no page to open in this build");
        return;
    }
  };
}

}  // namespace

// The four functions set different hooks, so their order is free, but a feature can use its hook
// only after this has run.
void BindConfigurationSheets(UnwiredList& waiting) {
  BindWhatsNewActions(waiting);
  BindClientTriggers();
  BindStadiumSheets();
  BindAchievements();
}

}  // namespace freekick::app
