#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "customization/character/ObjPresenterManager.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "lobby/UIMainPage.h"
#include "persistence/LocalizedText.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"

namespace {

// Stands for the skills panel: notes the shop's news it hears.
class ShopNewsListener : public engine::MonoBehaviour {
 public:
  std::vector<std::string> heard;
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(
        engine::MonoBehaviour::Messages(),
        {engine::Message("OnShopPopupAppearing", &ShopNewsListener::Appearing),
         engine::Message("OnShopPopupAppeared", &ShopNewsListener::Appeared),
         engine::Message("OnStartRemoveShopPopup", &ShopNewsListener::StartRemove),
         engine::Message("OnShopPopupRemoved", &ShopNewsListener::Removed)});
    return table;
  }
  void Appearing() { heard.emplace_back("OnShopPopupAppearing"); }
  void Appeared() { heard.emplace_back("OnShopPopupAppeared"); }
  void StartRemove() { heard.emplace_back("OnStartRemoveShopPopup"); }
  void Removed() { heard.emplace_back("OnShopPopupRemoved"); }
};

}  // namespace

ENGINE_REGISTER_TYPE(ShopNewsListener, engine::Component);

namespace {

// A page with its play menu, two heavy objects, the connect button and the
// play button's label; no connection, no shell.
class MainPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    menu_ = CreateObject("StartPageMenu");
    heavy_ = {CreateObject("Heavy1"), CreateObject("Heavy2")};
    connect_ = CreateObject("ConnectButton");
    label_ = CreateObject("PlayLabel")->AddComponent<LocalizedText>();
    label_->localizationId = "main_play_button";
    engine::GameObject* go = CreateObject("MainPage");
    go->SetActive(false);
    page_ = go->AddComponent<UIMainPage>();
    page_->startPageMenu = menu_;
    for (engine::GameObject* h : heavy_) page_->disactivablesElements.emplace_back(h);
    page_->btConnectOffline = connect_;
    page_->mainPlayButton = label_;
    page_->practiceStageWaitSeconds = 5.0f;
    go->SetActive(true);
    Step();
  }

  bool CoveredElementsShown() const {
    bool shown = menu_->activeSelf();
    for (engine::GameObject* h : heavy_) shown = shown && h->activeSelf();
    return shown;
  }
  bool CoveredElementsHidden() const {
    bool hidden = !menu_->activeSelf();
    for (engine::GameObject* h : heavy_) hidden = hidden && !h->activeSelf();
    return hidden;
  }

  engine::GameObject* menu_ = nullptr;
  std::vector<engine::GameObject*> heavy_;
  engine::GameObject* connect_ = nullptr;
  LocalizedText* label_ = nullptr;
  UIMainPage* page_ = nullptr;
};

TEST_F(MainPageTest, CoveringPanelsHideTheHeavyElementsUntilTheLastStartsToClose) {
  struct Case {
    const char* name;
    std::vector<std::string> messages;
    bool shown;
    int32_t counter;
  };
  const std::vector<Case> cases = {
      {"three cover, one closes", {"OnBigPanelAppeared", "OnWheelPanelAppeared", "OnShopPopupAppeared", "OnStartRemoveBigPanel"}, false, 2},
      {"three cover, three close", {"OnBigPanelAppeared", "OnMinigamesPanelAppeared", "OnShopPopupAppeared", "OnStartRemoveShopPopup",
                                    "OnStartRemoveMinigamesPanel", "OnStartRemoveBigPanel"}, true, 0},
      {"a close without a cover", {"OnStartRemoveWheelPanel", "OnStartRemoveBigPanel"}, true, 0},
      {"a close too many, then a cover", {"OnStartRemoveBigPanel", "OnBigPanelAppeared"}, false, 1},
      {"a panel changing on the page", {"OnChangingPanelOnPage"}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_->ReEnableElementsForFPS(true);
    ASSERT_TRUE(CoveredElementsShown());
    // Panels reach the page by message name, with no receiver required.
    for (const std::string& message : c.messages) {
      page_->gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
    }
    EXPECT_EQ(c.shown ? CoveredElementsShown() : CoveredElementsHidden(), true);
    EXPECT_EQ(page_->disableElementsCounter, c.counter);
  }
  // The next show's forced re-enable brings everything back.
  page_->ReEnableElementsForFPS(true);
  EXPECT_TRUE(CoveredElementsShown());
  EXPECT_EQ(page_->disableElementsCounter, 0);
}

// The upgrade notice opens the skills panel over the main page; a shop
// opened from there reports to the page, which passes it on to the panel
// only while the panel is up.
TEST_F(MainPageTest, TheShopsNewsReachesASkillsPanelStandingOverThePage) {
  engine::GameObject* rootGo = CreateObject("UIRoot");
  rootGo->SetActive(false);
  UIRoot* root = rootGo->AddComponent<UIRoot>();
  engine::GameObject* skills = CreateObject("SkillsPanel", rootGo);
  auto* listener = skills->AddComponent<ShopNewsListener>();
  root->skillsPanel = skills;
  rootGo->SetActive(true);
  const std::vector<std::string> news = {"OnShopPopupAppearing", "OnShopPopupAppeared", "OnStartRemoveShopPopup",
                                         "OnShopPopupRemoved"};
  for (const std::string& message : news) {
    page_->gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
  }
  EXPECT_EQ(listener->heard, news);
  EXPECT_TRUE(CoveredElementsShown());

  listener->heard.clear();
  skills->SetActive(false);
  for (const std::string& message : news) {
    page_->gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
  }
  EXPECT_TRUE(listener->heard.empty());
}

// A covering panel turns the presented striker back to its first pose at
// once, so that it does not come back turned the way the player left it.
TEST_F(MainPageTest, ACoveringPanelTurnsThePresentedStrikerBackAtOnce) {
  auto* presenter = CreateWith<Rerora::ObjPresenterManager>("ObjPresenter");
  engine::GameObject* striker = CreateObject("Striker");
  const engine::Quaternion front = striker->transform()->rotation();
  presenter->InitObject(striker->transform());
  striker->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
  page_->gameObject()->SendMessage("OnBigPanelAppeared", engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_LT(engine::Quaternion::Angle(striker->transform()->rotation(), front), 0.01f);
}

TEST_F(MainPageTest, WithoutAConnectionThePageOffersPracticeAndTheConnectButton) {
  page_->UpdateBtnsForConnectionState();
  EXPECT_TRUE(page_->isOffline);
  EXPECT_TRUE(connect_->activeSelf());
  EXPECT_EQ(label_->localizationId, "menu_practice");
  // While offline the page looks again every frame; still no connection.
  connect_->SetActive(false);
  Step();
  EXPECT_TRUE(connect_->activeSelf());
}

TEST_F(MainPageTest, TheFirstLeaveRequestWinsAndIsRoutedOnTheNextFrame) {
  page_->GoToPageInternal("TiersPage");
  page_->GoToPageInternal("HubPage");
  EXPECT_EQ(page_->pageToGo, "TiersPage");
  EXPECT_TRUE(page_->exiting);
  EXPECT_FALSE(menu_->activeSelf());
  Step();
  // Routed; with no shell to take it the change is refused and the page comes back.
  EXPECT_EQ(page_->pageToGo, "");
  EXPECT_FALSE(page_->exiting);
  page_->GoToPageInternal("HubPage");
  EXPECT_EQ(page_->pageToGo, "HubPage");
}

TEST_F(MainPageTest, APracticeStageThatNeverLoadsGivesUpAndRestoresThePage) {
  page_->GoToPageInternal("PracticeFake");
  StepSeconds(4.9);
  EXPECT_EQ(page_->pageToGo, "PracticeFake");
  EXPECT_FALSE(UIRoot::InputsEnabled());
  StepSeconds(0.2);
  EXPECT_EQ(page_->pageToGo, "");
  EXPECT_FALSE(page_->exiting);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_TRUE(menu_->activeSelf());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "practice stage did not load"));
  // Idle again: the next leave request is taken.
  page_->GoToPageInternal("TiersPage");
  EXPECT_EQ(page_->pageToGo, "TiersPage");
}

// A practice press whose stage load is still held when the page gives up:
// the load is stopped, the game is back off-game with its mode, and a late
// end of the hold shows no stadium over the lobby.
TEST_F(MainPageTest, AGivenUpPracticeStopsItsLoadAndIsBackOffGame) {
  auto* game = CreateWith<GameManager>("GameManager");
  engine::GameObject* keep = CreateObject("Stages");
  engine::SceneManager::DontDestroyOnLoad(keep);
  auto* stages = keep->AddComponent<StageGraphicManager>();
  StageGraphicManager::StageMap map;
  map["Stage_02"] = MakeStage("Stage_02", "");
  stages->OnConfigDataParsed(map);
  bool held = true;
  StageGraphicManager::hooks().preloaderLoadingScene = [&held] { return held; };
  game->SetGameplayTypeForOffgame(GameManager::GameplayTypes::Penaltykick);
  Step();

  page_->PlayPracticeClick(0);
  ASSERT_EQ(page_->pageToGo, "PracticeFake");
  EXPECT_FALSE(game->IsOffgame);
  StepSeconds(5.1);
  EXPECT_EQ(page_->pageToGo, "");
  EXPECT_TRUE(game->IsOffgame);
  EXPECT_EQ(game->GameplayTypeForOffgame(), GameManager::GameplayTypes::Penaltykick);

  held = false;
  StepSeconds(2.0);
  EXPECT_FALSE(stages->IsLoaded());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Stage_02").isLoaded());
  EXPECT_EQ(stages->LoadedStage(), nullptr);
  EXPECT_EQ(page_->pageToGo, "");
  StageGraphicManager::hooks().preloaderLoadingScene = nullptr;
}

}  // namespace
