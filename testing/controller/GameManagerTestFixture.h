#pragma once
// Shared by the game controller's tests: services that record what the
// controller asks of the areas not built yet and answer its calls into the
// match and the features as the client does, the match controller's hooks
// bound to the controller as the composition root binds them, the packaged
// match scene, and a small catalogue for the configuration.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ControllerFeatureServices.h"
#include "config/BuildConfigurationHandling.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/control/GameplayManager.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"

namespace game_manager_test {

// Each call a test looks at is noted by name, with the engine's time.
class RecordingServices : public freekick::app::ControllerFeatureServices {
 public:
  struct Call {
    std::string name;
    float time = 0;
  };
  std::vector<Call> calls;
  std::vector<std::string> feedback;
  std::vector<std::string> failedPurchases;
  std::vector<int32_t> backgroundStates;
  std::vector<int32_t> matchmakingRooms;
  std::vector<protocol::user_info_update> appliedUpdates;
  std::vector<std::pair<std::string, bool>> promoResults;
  bool gameWon = false;
  float lossBonus = 0;
  float coinsBonus = 0;
  FreeBonusData freeBonus;
  float nativeNow = 0;
  std::optional<ActiveSpecialEvent> event;
  bool careerPageLifeLost = false;
  // The prizes no screen of the test shows; every other one is shown.
  std::set<HeldBackPrize> unshownPrizes;

  void Note(std::string name) { calls.push_back({std::move(name), engine::Time::time()}); }
  size_t Count(const std::string& name) const {
    size_t n = 0;
    for (const Call& c : calls) n += c.name == name ? 1 : 0;
    return n;
  }
  std::optional<float> TimeOf(const std::string& name) const {
    for (const Call& c : calls)
      if (c.name == name) return c.time;
    return std::nullopt;
  }
  // Position of the first call of that name; calls.size() when absent.
  size_t IndexOf(const std::string& name) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].name == name) return i;
    return calls.size();
  }

  void PlayIngameMusic() override { Note("PlayIngameMusic"); }
  void GraphicsOnSetupForOffGame(bool value) override { Note(value ? "SetupOffgame" : "SetupIngame"); }
  void FaderFadeToBlack(float) override { Note("FadeToBlack"); }
  void SetBackgroundState(int32_t state) override { backgroundStates.push_back(state); }
  void SetBackgroundStandardMaterial() override { Note("BackgroundStandardMaterial"); }
  void ShowFeedbackNegativeMessage(const std::string& text) override { feedback.push_back(text); }
  engine::Component* ShowAcquisitionFeedback(const std::string&, const std::string&, int32_t amount, bool, int32_t, bool,
                                             std::function<void()> onPaid) override {
    Note("AcquisitionFeedback " + std::to_string(amount));
    acquisitionPaid = std::move(onPaid);
    return acquisitionScreen;
  }
  // The popup a shown acquisition stands for, and what it runs once paid.
  engine::Component* acquisitionScreen = nullptr;
  std::function<void()> acquisitionPaid;
  void ShowDailyBonusPanel(const std::string&, const std::string&, int32_t, bool, int32_t) override {
    Note("DailyBonusPanel");
  }
  void IngameShowGeneralNotice(const std::string& key, int32_t, float) override { Note("Notice " + key); }
  void StartLeaderboardFlow() override { Note("LeaderboardFlow"); }
  void EventVisualsOnGameSessionFinished() override { Note("EndGameplay"); }
  void EndGame() override { Note("EndGame"); }
  void WeatherOnMatchEnd() override { Note("Emotes staged"); }
  void StartMultiplayerSession(int32_t roomID) override { matchmakingRooms.push_back(roomID); }
  bool GetGameWon() override { return gameWon; }
  void SetGameLost() override { Note("SetGameLost"); }
  void SetCareerPageFlags(bool lifeLostQuitting, bool, bool) override {
    careerPageLifeLost = lifeLostQuitting;
    Note("CareerPageFlags");
  }
  float EquippedBallBonusValue(int32_t bonusType) override { return bonusType == 3 ? lossBonus : coinsBonus; }
  FreeBonusData FreeBonus() override { return freeBonus; }
  float NativeRealtimeSinceStartup() override { return nativeNow; }
  std::optional<ActiveSpecialEvent> ActiveEvent() override { return event; }
  void UserInfoUpdated(const protocol::user_info_update& update) override { appliedUpdates.push_back(update); }
  bool CanShowPrize(HeldBackPrize prize) override { return unshownPrizes.count(prize) == 0; }
  void PromoActionPurchaseComplete(const std::string& id, bool success) override { promoResults.emplace_back(id, success); }
  void RuledActionsOnPurchaseCompleted(const std::string& id) override { Note("PurchaseCompleted " + id); }
  void SpinRequest() override { Note("SpinRequest"); }
  void WheelSpinPurchaseEnded(bool bought) override { Note(bought ? "WheelStarted" : "WheelButtonsBack"); }
  void LuckyShotOnPurchaseSuccessful() override { Note("LuckyShotPurchased"); }
  void SendSpecialEventEntryRequest() override { Note("EventEntryRequest"); }
  void SendCareerRefillRequest() override { Note("CareerRefillRequest"); }
  bool ShopCurrencyPanelRepresents(const std::string&) override { return true; }
  void ShopCurrencyPanelShowAcquisition() override { Note("ShopAcquisition"); }
  void PurchaseProductFailed(const std::string& id) override { failedPurchases.push_back(id); }
  void MissionsOnSoftPurchaseResponse(const protocol::purchase_product_result& data) override {
    Note("MissionsPurchase " + data.purchase_id() + " " + std::to_string(data.result()));
    ControllerFeatureServices::MissionsOnSoftPurchaseResponse(data);
  }
  void PiggyBankOnSoftPurchaseResponse(const protocol::purchase_product_result& data) override {
    Note("PiggyBankPurchase " + data.purchase_id() + " " + std::to_string(data.result()));
    ControllerFeatureServices::PiggyBankOnSoftPurchaseResponse(data);
  }
  void TrickshotsOnSoftPurchaseResponse(const protocol::purchase_product_result& data) override {
    Note("TrickshotsPurchase " + data.purchase_id() + " " + std::to_string(data.result()));
    ControllerFeatureServices::TrickshotsOnSoftPurchaseResponse(data);
  }
  void EnqueueAchievementNotice(const Achievement&, int32_t priority, float) override {
    Note("AchievementNotice " + std::to_string(priority));
  }
  bool ProgressPlatformAchievement(const std::string& id, float, std::function<void(bool)>) override {
    Note("PlatformProgress " + id);
    return true;
  }
  bool UnlockPlatformAchievement(const std::string& id, std::function<void(bool)>) override {
    Note("PlatformUnlock " + id);
    return true;
  }
  std::vector<int32_t> stadiums;
  std::vector<int32_t> AvailableStadiumConfigurationIds() override { return stadiums; }
  // The options' version line, as the client builds it.
  std::string versionLine;
  std::string VersionString() override { return versionLine; }
};

// The match controller's hooks that the composition root binds to the
// game controller.
class ControllerBindings : public Rerora::MatchServices {
 public:
  void SetupForOffgame(bool value, bool initialize) override {
    if (GameManager* game = GameManager::Instance()) game->SetupForOffgame(value, initialize);
  }
  void StopReward() override {
    if (GameManager* game = GameManager::Instance()) game->StopReward();
  }
  void ClearRewardBlocked() override { GameManager::RewardHasBeenBlocked = false; }
};

template <class Base = EngineFixture>
class ControllerFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    services = std::make_shared<RecordingServices>();
    GameManager::SetServices(services);
    Rerora::GameplayManager::SetServices(std::make_shared<ControllerBindings>());
  }
  // The services go first: nothing torn down with the engine reports to a
  // test that has ended.
  void TearDown() override {
    GameManager::SetServices(nullptr);
    Rerora::GameplayManager::SetServices(nullptr);
    Base::TearDown();
  }

  // The match with the interface beside it, as the client has them: pages are
  // only shown by the interface's page manager.
  void LoadMatchScene() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("match"));
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    this->Step();
  }
  // The controller and the profile, as the main scene holds them.
  GameManager* CreateController() {
    engine::GameObject* go = this->CreateObject("GameManager");
    game = go->AddComponent<GameManager>();
    player = go->AddComponent<PlayerData>();
    return game;
  }
  // A configuration whose catalogue holds these product rows and bag rows
  // (sheet format). It stays disabled, so its own start-up never replaces
  // them; a check it is asked for goes to a loopback port where nothing listens.
  ConfigurationManager* CreateCatalogue(const std::string& productRows, const std::string& bagRows = "") {
    BuildConfigurationHandling::contentHostBaseAddress = "http://127.0.0.1:9/config";
    engine::GameObject* go = this->CreateObject("configuration");
    config = go->AddComponent<ConfigurationManager>();
    config->SetEnabled(false);
    const std::string sheets = R"({"purchasesList": [)" + productRows +
                               R"(], "productsPlaceholders": [], "purchasesOtherList": [],
                                   "purchasesExtraProducts": [], "priceMatrix": [], "bagsList": [)" +
                               bagRows + "]}";
    ConfigValue parsed = QRT::JSON::Json::Deserialize(sheets);
    config->latestConfiguration = config_test::SheetsToCells(*parsed.AsObject());
    config->ParseOtherProductsList();
    config->ParsePriceMatrix();
    config->ParseProductsList();
    config->ParseExtraProductslList();
    config->ParseBagsList();
    return config;
  }

  std::shared_ptr<RecordingServices> services;
  GameManager* game = nullptr;
  PlayerData* player = nullptr;
  ConfigurationManager* config = nullptr;
};

// A product row of the catalogue.
inline std::string ProductRow(const std::string& id, int32_t productId, const std::string& type,
                              const std::string& currency, int32_t price, int32_t amount = 1) {
  return R"({"id": ")" + id + R"(", "productId": )" + std::to_string(productId) + R"(, "amount": )" +
         std::to_string(amount) + R"(, "price": )" + std::to_string(price) + R"(, "currency": ")" + currency +
         R"(", "productType": ")" + type + R"(", "purchaseType": "coins_purchase", "promotionType": "none",
            "shopSection": "none"})";
}

}  // namespace game_manager_test
