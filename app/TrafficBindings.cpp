/*
 * Fills the hook slots of net::FeatureServices and the session handlers of
 * ServerConnectionServices with lambdas that pass server answers on to the game objects they
 * concern. No target is looked up while binding: each lambda fetches its manager or page when it
 * is called, so a message that arrives while its target is null is dropped or answered with a
 * default. Session handlers get the state together with a step number and either pick their own
 * steps or hand both to the connection. A few hooks skip instances and write static GameManager
 * fields.
 */
#include "app/TrafficBindings.h"

#include <string>
#include <utility>
#include <vector>

#include "ads/ReroraVideoAds.h"
#include "ads/stadium/FrameplayManager.h"
#include "app/Subsystems.h"
#include "config/BuildConfigurationHandling.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "downloads/SpriteCacheManager.h"
#include "config/records/ProductData.h"
#include "engine/Debug.h"
#include "missions/AchievementsManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "social/OtherUserDataStorage.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ranks/UILeaderboardPage.h"
#include "ranks/UILeaderboardPopup.h"
#include "clubs/league/ClubsLeagueScroller.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubsLeagueTab.h"
#include "protocol/purchases.pb.h"
#include "protocol/session_state.pb.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

void BindPurchases(UnwiredList& /*waiting*/) {
  F::purchaseProductResponse = [](const protocol::purchase_product_result& answer, const net::ProductUpdates& updates) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
      // An answer that finds no game is logged as well as dropped, because a purchase result that
      // vanished silently would be hard to trace.
      engine::Debug::LogWarning("[ServerConnection] purchase answer without a game controller; ignored");
      return;
    }
    game->OnPurchaseProductResponse(answer, updates);
  };
}

// The advert manager takes every reward answer and hands an accepted one
// back to the connection; the placement states follow the answers.
void BindAdvertManager() {
  F::videoAdsResponse = [](const protocol::video_ads_response& answer) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->ProcessRewardResponse(answer);
  };
  F::videoAdsToken = [](const protocol::video_ads_token_response& answer) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->ProcessTokenResponse(answer);
  };
  F::setProgressiveResetting = [](bool resetting) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->VideoAdsConfig().progressivePrizeConfig.isResetting = resetting;
  };
  // The new ladder goes through the same entry point that takes session data, which expects a
  // pointer. It points at the hook's own argument, which is promised only for the duration of this
  // call.
  F::progressiveLadderReset = [](const protocol::video_progressive& ladder) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) {
      ads->VideoAdsConfig().progressivePrizeConfig.OnDataFromSessionStateReceived(&ladder);
    }
  };
  // The placement crosses the hook as a plain integer and is cast back to the enum here.
  // CooldownOf may return null, and a missing manager yields null too, so one test covers both and
  // the cooldown is then left alone.
  F::resetAdvertCooldown = [](int32_t placementValue, int32_t cooldown) {
    const auto placement = static_cast<protocol::video_ads_response::placement_id>(placementValue);
    ReroraVideoAds* ads = ReroraVideoAds::Instance();
    if (CooldownPlacementConfiguration* state = ads != nullptr ? ads->VideoAdsConfig().CooldownOf(placement) : nullptr) {
      state->ResetCooldownFromServer(cooldown);
    }
  };
  F::progressiveLadderAdvanced = [](const protocol::video_progressive& ladder) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->VideoAdsConfig().progressivePrizeConfig.Advance(ladder);
  };
  F::rewardedVideoShown = [](int32_t placement, const std::string& result) {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->OnRewardedVideoShown(placement, result);
  };
  net::ServerConnectionServices::OnSession(net::SessionArea::Adverts) = [](const net::SessionStep& step) {
    // The stadium's adverts look at each session state anew.
    if (step.step == 97) {
      if (FrameplaySDK::FrameplayManager* stadium = FrameplaySDK::FrameplayManager::Get()) stadium->OnSessionStateReceived();
      return;
    }
    // Step 40 carries the advert placements; apart from 97, handled above, every other step is
    // ignored here.
    if (step.step != 40) return;
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) {
      // Reading an unset protobuf field returns a default message, not an error. The has_ check
      // turns an absent status into null, so the manager can tell it from a status whose fields
      // are all zero.
      ads->OnDataFromSessionStateReceived(step.data.has_video_ads_status() ? &step.data.video_ads_status() : nullptr);
    }
  };
}

void BindAdverts(UnwiredList& /*waiting*/) {
  F::hideWaitingPanel = [] {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
      // The lookup goes by element name, so this string must match the name the panel is
      // registered under. A hide for a panel that was not initialised does nothing.
      if (dynamic->IsElementInitialised("UIWaitingPanel")) dynamic->Hide<UIWaitingPanel>(true);
    }
  };
  F::showWaitingPanel = [] {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIWaitingPanel* panel = dynamic != nullptr ? dynamic->Show<UIWaitingPanel>() : nullptr) {
      panel->Setup(LocalizationManager::Localized("feedback_please_wait"), true, 0.0f);
    }
  };
  BindAdvertManager();
}

void BindPrizes(UnwiredList& /*waiting*/) {
  F::broadcastUpdateInterface = [] {
    if (UIManager* manager = UIManager::Instance()) {
      // Receivers are found by method name, and DontRequireReceiver accepts that there may be
      // none. Renaming UpdateInterface in a receiver would therefore go unnoticed by the compiler.
      manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
    }
  };
  F::setFreeSpinAvailable = [](bool available) { GameManager::FreeSpinAvailable = available; };
  // A gift collected elsewhere no longer holds the balance updates back.
  F::setFirstSessionGiftAvailable = [](bool available) {
    // The flag is stored before the delayed check is started, so the check already sees the gift
    // as gone. Setting it to true only stores it.
    GameManager::FirstSessionGiftAvailable = available;
    if (!available) GameManager::CheckUserInfoUpdateDataDelayed();
  };
  // An unknown product and a missing configuration both give nullopt. The local shared pointer
  // keeps the product alive while its id is copied into the result.
  F::productCatalogueId = [](int32_t productId) -> std::optional<std::string> {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(productId) : nullptr;
    if (!product) return std::nullopt;
    return product->id;
  };
}

void BindProgression(UnwiredList& /*waiting*/) {
  // The special events' own hooks: SpecialEventsBindings.cpp.
  F::opponentIdForImage = [] { return OtherUserDataStorage::Instance().GetOpponentIdForImage(); };
  // One board can have several listeners at once, so each is tested on its own and a missing one
  // does not stop the rest. The game comes first, before the visible pages.
  F::leaderboard = [](const protocol::leaderboard& data) {
    if (GameManager* game = GameManager::Instance()) game->OnLeaderboardDataReceived(data);
    if (UILeaderboardPage* page = UILeaderboardPage::Instance()) page->LeaderboardDataResponse(data);
    if (UILeaderboardPopup* popup = UILeaderboardPopup::Shown()) popup->LeaderboardDataResponse(data);
    if (UIClubPage* clubs = UIClubPage::Active()) {
      // The cast gives null for an empty tab as well as for a tab of another type, so the next
      // test covers both.
      auto* tab = dynamic_cast<UIClubsLeagueTab*>(clubs->leagueTab.get());
      // Only the shown league tab's board listens.
      if (tab != nullptr && tab->Subscribed() && tab->scroller) tab->scroller->LeaderboardDataResponse(data);
    }
  };
  // Hands out the address of the manager's own event, so handlers attached through the pointer are
  // attached to the manager itself.
  F::achievementLevelUpRequests = [] { return &AchievementsManager::Instance().OnAchievementLevelUpRequest; };
  F::achievementRewardCollectRequests = [] { return &AchievementsManager::Instance().OnAchievementRewardCollectRequest; };
  net::ServerConnectionServices::OnSession(net::SessionArea::Events) = [](const net::SessionStep& step) {
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection->ApplySpecialEventSessionSteps(step.data, step.step);
    }
  };
}

// The session state's leaderboard and country-competition steps.
void BindCompetition(UnwiredList& /*waiting*/) {
  using Result = protocol::leaderboard_result;
  F::leaderboardShown = [](int32_t type) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // Without a configuration every board counts as shown. With one, only FriendsT follows the
    // friends switch: if friends are off and world is on, FriendsT gives false and any other type
    // gives true.
    if (config == nullptr) return true;
    return type == Result::FriendsT ? config->IsLeaderboardFriendsEnabled() : config->IsLeaderboardWorldEnabled();
  };
  F::leaderboardAward = [](const Result& result) { return GameManager::GetLeaderboardAward(&result); };
  F::inAbTestGroup = [](const std::string& test, const std::string& group) {
    const ReroraABTests* tests = ReroraABTests::Instance();
    // Without the tests object nobody is in a group. The single group is wrapped in a list because
    // the query accepts several.
    return tests != nullptr && tests->IsInGroupsForAbTest(test, {group});
  };
  F::setPrevWeekLeague = [](int32_t league) { GameManager::prevWeekLeagueID = league; };
  F::setLeaguePromoIdx = [](int32_t league) { GameManager::LeaguePromoIdx = league; };
  F::competitionResult = [](const protocol::leaderboard_result_info_list& info,
                            const std::optional<std::vector<Result>>& awards) {
    // The three fields describe one result and are replaced together. Without awards the owed sum
    // is reset to an empty OwedAwards, so nothing owed from an earlier result remains.
    GameManager::CompetitionResultInfo = info;
    GameManager::CompetitionAwardResultList = awards;
    GameManager::CompetitionAwardsOwed = awards ? GameManager::SumOfAwards(*awards) : GameManager::OwedAwards{};
  };
  net::ServerConnectionServices::OnSession(net::SessionArea::Leaderboards) = [](const net::SessionStep& step) {
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection->ApplyLeaderboardSessionSteps(step.data, step.step);
    }
  };
}

void BindWebRequests() {
  F::configurationBaseUrl = [] {
    // Read on each call, not fixed at binding, so a later change of the configuration data takes
    // effect with the next query.
    auto& data = BuildConfigurationHandling::ConfigurationData;
    return data ? data->GetCurrentValue() : std::string();
  };
  // Player pictures come through the connection's queue, one at a time.
  SpriteCacheManager::SetImageRequest([](const std::string& url, int32_t textureSize,
                                         std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture,
                                         std::function<void()> onFailure) {
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) {
      // With no connection the picture goes to the downloader directly. Moving the callbacks is
      // fine here because this branch returns before the queued path could use them.
      SpriteCacheManager::RequestImageThroughDownloader(url, textureSize, std::move(onTexture), std::move(onFailure));
      return;
    }
    connection->RequestImage(
        url, textureSize,
        [onTexture](std::shared_ptr<engine::Texture2D> texture, const std::string&) {
          // Either callback may be empty, and calling an empty std::function throws, hence the
          // test here and in the failure handler. The string the connection adds is dropped, since
          // the cache's callbacks have no place for it.
          if (onTexture) onTexture(std::move(texture));
        },
        [onFailure](const std::string&) {
          if (onFailure) onFailure();
        });
  });
}

}  // namespace

void BindFeatureTraffic(UnwiredList& waiting) {
  // The groups assign separate hooks and separate session areas, so their order does not matter. A
  // hook added to two groups would keep only the later assignment.
  BindPurchases(waiting);
  BindAdverts(waiting);
  BindPrizes(waiting);
  BindProgression(waiting);
  BindCompetition(waiting);
  BindWebRequests();
}

}  // namespace freekick::app
