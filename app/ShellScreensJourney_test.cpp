// The shell's screen-wide pieces in the shipped client, started as the app
// starts it: the menu background follows the pages.

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "customization/character/ObjPresenterManager.h"

#include "core/database/DatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "customization/character/EyeHandler.h"
#include "downloads/BackgroundImagesHandler.h"
#include "engine/Ref.h"
#include "engine/render/Texture.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "ui/panels/UIShower.h"
#include "ui/shell/UIFader.h"
#include "match/control/GameplayManager.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIBackgroundSpriteSwapper.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "testing/ClientFixture.h"
#include "config/ConfigurationDownloader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "ui/shell/UIBackgroundController.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UI3DOverlayManager.h"
#include "ui/shell/UIData.h"
#include "presentation/LightingManager.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using States = UIBackgroundController::States;

class ShellScreensJourneyTest : public ClientFixture {
 protected:
  static void ChangeTo(const std::string& page) {
    GameManager::Instance()->OnChangingToPage(page, false);
    UIManager::GoToPage(page);
  }
};

TEST_F(ShellScreensJourneyTest, ThePreloadersIndicatorShowsWhileANewerConfigurationIsFetched) {
  const std::string newer = std::to_string(ConfigurationManager::DEFAULT_LATEST + 14);
  PublishContent("latest.txt", newer);
  // The archive's answer is held: the fetch stays in progress until the host goes.
  contentHost_->SetDelay(std::chrono::hours(1), "/" + newer + "/");
  ASSERT_TRUE(StartClient());
  engine::GameObject* preloader = engine::GameObject::Find("/Preloader/PreloaderUI");
  ASSERT_NE(preloader, nullptr);
  engine::Transform* gfx = preloader->transform()->Find("UpdateConfigGfx");
  ASSERT_NE(gfx, nullptr);
  // The preloader may leave once the configuration is parsed, and its indicator with it.
  const engine::Ref<engine::GameObject> indicator = gfx->gameObject();
  const engine::Ref<UIShower> shower = indicator->GetComponent<UIShower>();
  ASSERT_NE(shower, nullptr);
  EXPECT_FALSE(indicator->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return ConfigurationManager::IsUploadingConfig && ConfigurationDownloader::Get() != nullptr &&
                                    indicator->activeSelf() && shower->showBeVisible(); }));
  // The newer configuration may name bundles the manifests fetched so far do not list: each
  // category asks the host for its manifest again.
  const auto manifestAsks = [&] {
    std::map<std::string, int32_t> asks;
    for (const auto& request : contentHost_->Requests()) {
      const std::string path = request.target.substr(0, request.target.find('?'));
      if (path.rfind("/gfx-4/", 0) == 0) ++asks[path];
    }
    return asks;
  };
  const bool everyManifestAgain = RunUntil([&] {
    const auto asks = manifestAsks();
    return asks.size() >= 12 && std::all_of(asks.begin(), asks.end(), [](const auto& a) { return a.second >= 2; });
  }, 600);
  EXPECT_TRUE(everyManifestAgain);
  for (const auto& [path, count] : manifestAsks()) if (!everyManifestAgain) ADD_FAILURE() << path << " " << count;
  // The held answer is dropped: the fetch fails and the packaged files are used.
  ConfigurationDownloader::Get()->maxAttemptCount = 1;
  contentHost_->Stop();
  ASSERT_TRUE(RunUntil([] { return ParsedConfiguration() != nullptr && !ConfigurationManager::IsUploadingConfig; }));
  EXPECT_TRUE(!shower || !shower->showBeVisible());
  // Faded out, it switches itself off (or went with the preloader).
  EXPECT_TRUE(RunUntil([&] { return !indicator || !indicator->activeSelf(); }, 300));
  EXPECT_FALSE(freekick::app::CompositionRoot::Waiting().Contains(freekick::app::UnwiredList::Kind::Hook,
                                                   "ConfigurationServices::setUpdateIndicator"));
}

TEST_F(ShellScreensJourneyTest, TheMatchIgnoresTouchesOnTheInterfaceButNotOnTheFaderAlone) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  ChangeTo("MainPage");
  RunSeconds(0.6);
  UIRoot::RemoveWaitConnectionPanel();
  // The main page's striker swipe area covers the screen; a match has none.
  if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) presenter->Reset();
  RunSeconds(0.2);
  engine::GameObject* button = engine::GameObject::Find("BtnMain");
  ASSERT_NE(button, nullptr);
  const engine::Vector2 onButton = PageDriver::CentreOf(button);
  const engine::Vector2 bare(960, 540);
  Rerora::MatchServices& services = Rerora::GameplayManager::Services();
  EXPECT_TRUE(services.IsPointerOverUIObject(onButton.x, onButton.y));
  EXPECT_FALSE(services.IsPointerOverUIObject(bare.x, bare.y));
  // The black fader over everything: alone it is no interface; over a button it does not hide it.
  UIFader::FadeToBlack(0, 0);
  RunSeconds(0.2);
  ASSERT_TRUE(UIFader::IsActive());
  EXPECT_FALSE(services.IsPointerOverUIObject(bare.x, bare.y));
  EXPECT_TRUE(services.IsPointerOverUIObject(onButton.x, onButton.y));
  EXPECT_FALSE(freekick::app::CompositionRoot::Waiting().Contains(freekick::app::UnwiredList::Kind::Hook,
                                                                  "MatchServices::IsPointerOverUIObject"));
}

TEST_F(ShellScreensJourneyTest, TheMenuBackgroundFollowsThePages) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  // Pages tell the game controller where they go; the controller picks the background.
  ChangeTo("MainPage");
  RunSeconds(0.6);
  UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->State(), States::Offgame_MainPage);
  EXPECT_TRUE(background->background->activeInHierarchy());
  EXPECT_FLOAT_EQ(background->backgroundImage->color().r, 1.0f) << "faded to white";
  EXPECT_FALSE(background->logoCanvasGroup->gameObject()->activeSelf());

  ChangeTo("TiersPage");
  RunSeconds(0.2);
  EXPECT_EQ(background->State(), States::Offgame_OtherPage);
  EXPECT_TRUE(background->logoCanvasGroup->gameObject()->activeInHierarchy());

  ChangeTo("ChallengeTiersPage");
  RunSeconds(0.2);
  EXPECT_EQ(background->State(), States::Offgame_ChallengeTiersPage);
  ChangeTo("MainPage");
  RunSeconds(0.2);
  EXPECT_EQ(background->State(), States::Offgame_MainPage);
  EXPECT_FALSE(background->logoCanvasGroup->gameObject()->activeSelf());
}

// The packaged dated background holds the device's date: the session state
// picks it, and once its picture is in the sprite database the main page
// shows it; every other page shows the common picture.
TEST_F(ShellScreensJourneyTest, TheMainPageShowsTheDatedBackgroundOnceItsPictureIsIn) {
  BackgroundImagesHandler::localNow = [] { return platform::DateTime(2025, 12, 28, 12, 0, 0); };
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  const BackgroundImagesHandler* chooser = BackgroundImagesHandler::Get();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->MainPageBg(), "bg_winter_holidays");
  UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  ASSERT_TRUE(background->spriteSwapper);
  UIBackgroundSpriteSwapper* swapper = background->spriteSwapper.get();
  ASSERT_TRUE(swapper->bg);
  ASSERT_NE(swapper->otherSprite, nullptr);
  const auto sprites = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  ASSERT_NE(sprites, nullptr);

  // Not fetched yet: the default's picture when there is one, else the common one.
  ChangeTo("MainPage");
  RunSeconds(0.6);
  const std::shared_ptr<engine::Sprite> fallback =
      sprites->TryGet("bg_rerora") != nullptr ? sprites->TryGet("bg_rerora") : swapper->otherSprite;
  EXPECT_EQ(swapper->bg->sprite(), fallback);

  std::shared_ptr<engine::Sprite> seasonal =
      engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  seasonal->SetName("bg_winter_holidays");
  sprites->Add(seasonal);
  ChangeTo("TiersPage");
  RunSeconds(0.3);
  EXPECT_EQ(swapper->bg->sprite(), swapper->otherSprite);
  ChangeTo("MainPage");
  RunSeconds(0.6);
  EXPECT_EQ(swapper->bg->sprite(), seasonal);
  BackgroundImagesHandler::localNow = nullptr;
}

// The shop's free-coins button claims with a popup of its own: the
// acquisition popup tells of the coins.
TEST_F(ShellScreensJourneyTest, AFreeCoinsClaimWithItsPopupShowsTheAcquisitionFeedback) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  UIRoot* root = UIRoot::Instance();
  ASSERT_FALSE(root->acquisitionFeedbackGo->activeSelf());
  ServerConnection::Instance()->SendFreeCoinsRequest(true);
  ASSERT_TRUE(root->acquisitionFeedbackGo->activeSelf());
  RunSeconds(0.1);
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("AcquisitionFeedback/BG/Amount"),
            std::to_string(GameManager::Instance()->FreeCoinsBonusAmount()) + " coins");
  const auto* popup = root->acquisitionFeedbackGo->GetComponent<UIAcquisitionFeedbackPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->titleText);
  EXPECT_EQ(popup->titleText->text(), "Free coins!");
  EXPECT_TRUE(peer_->WaitForCountOf(protocol::req::CollectFreeCoinsRequest, 1));
  ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
  RunSeconds(1.4);  // the free-coins reward leaves after 1.3 s
  EXPECT_FALSE(root->acquisitionFeedbackGo->activeSelf());
}

// As the match results call it against the computer: the connection's wait
// panel waits that much longer at the end of its next walk.
TEST_F(ShellScreensJourneyTest, TheResultsExtraWaitReachesTheConnectionsWaitPanel) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  ASSERT_TRUE(net::ServerConnectionServices::setWaitPanelExtraWaitTime);
  net::ServerConnectionServices::setWaitPanelExtraWaitTime(1.3f);
  engine::GameObject* go = UIRoot::Instance()->waitConnectionPanelGo.get();
  ASSERT_NE(go, nullptr);
  const UIWaitConnectionPanel* panel = go->GetComponent<UIWaitConnectionPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->extraWaitTime, 1.3f);
}

TEST_F(ShellScreensJourneyTest, IconsComeFromThePackagedSpriteDatabase) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  const UIData* data = UIData::Get();
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetHardCurrencyIconByQuantity(201), nullptr);
  EXPECT_EQ(data->GetHardCurrencyIconByQuantity(201)->name(), "icon_cash_03");
  EXPECT_EQ(data->GetSoftCurrencyIconByQuantity(800001)->name(), "icon_coins_7");
  EXPECT_EQ(data->GetCountryFlagSprite("EN")->name(), "UK");
  EXPECT_EQ(data->GetBagSprite("promo_bag_vip")->name(), "icon_bag_vip");
  // The player's default picture is the interface data's.
  ASSERT_TRUE(PlayerData::defaultAvatarSprite);
  ASSERT_NE(data->DefaultAvatarSprite, nullptr);
  EXPECT_EQ(PlayerData::defaultAvatarSprite(), data->DefaultAvatarSprite);
}

TEST_F(ShellScreensJourneyTest, TheMainPagesSceneEntersBehindThePageAndLightsIt) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  UI3DManager* scenes = UI3DManager::Get();
  ASSERT_NE(scenes, nullptr);
  ASSERT_NE(UI3DOverlayManager::Get(), nullptr);
  EXPECT_FALSE(scenes->ui3dCameraGO->activeSelf()) << "no scene yet";

  // The lobby's scene, as a man's character set names it.
  scenes->ShowScene("MainPage_male", false, false);
  EXPECT_TRUE(scenes->ui3dCameraGO->activeSelf());
  if (auto* lighting = Rerora::Lighting::LightingManager::Instance()) {
    EXPECT_EQ(lighting->state(), Rerora::Lighting::LightStates::Scene3D);
  }
  RunSeconds(0.6);
  const engine::GameObject* striker = scenes->allScenes[0].CharactersData[0].characterObject.get();
  ASSERT_NE(striker, nullptr);
  EXPECT_TRUE(striker->activeSelf());
  const engine::Vector3 spot = scenes->allScenes[0].CharactersData[0].desiredPosition->position();
  EXPECT_NEAR((striker->transform()->position() - spot).magnitude(), 0.0f, 1.0f) << "entered (with the screen's offset)";
  // The striker keeps looking at the menu camera's spot as it stands there.
  const auto* eyes = striker->GetComponent<EyeHandler>();
  ASSERT_NE(eyes, nullptr);
  ASSERT_NE(eyes->Target(), nullptr);
  EXPECT_EQ(eyes->Target()->gameObject()->name(), "Camera_Main");
  EXPECT_TRUE(eyes->IsFollowing());
  const engine::Vector3 toCamera = (eyes->Target()->position() - eyes->leftEye->transform()->position()).normalized();
  EXPECT_NEAR(engine::Vector3::Dot(eyes->leftEye->transform()->forward(), toCamera), 1.0f, 1e-4f);

  EXPECT_FALSE(scenes->HideScene(false)) << "the exit plays first";
  RunSeconds(0.6);
  EXPECT_EQ(scenes->GetActualScene(), std::nullopt);
  EXPECT_FALSE(striker->activeSelf());
}

TEST_F(ShellScreensJourneyTest, TheControllersAcquisitionFeedbackShowsThePopupAndContinueTakesItAway) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  // As the controller's prize checks call it.
  GameManager::Services().ShowAcquisitionFeedback("Prize", "", 20, true, 0, true, {});
  GameManager::Services().AddAcquisitionExtraCallback();
  UIRoot* root = UIRoot::Instance();
  ASSERT_TRUE(root->acquisitionFeedbackGo->activeSelf());
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("AcquisitionFeedback/BG/Amount"), "20 cash");
  EXPECT_EQ(driver.TextOf("AcquisitionFeedback/BG/ContinueButton/Label"), "Collect");
  GameManager::SendFreeCoinsRequest = true;
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
  // The collect plays its effect, made once under its placeholder.
  engine::Transform* placeholder = root->acquisitionFeedbackGo->transform()->Find("BG/CollectFxPlaceholder");
  ASSERT_NE(placeholder, nullptr);
  engine::GameObject* fxPlace = placeholder->gameObject();
  ASSERT_EQ(fxPlace->transform()->childCount(), 1);
  const engine::ParticleSystem* fx = fxPlace->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->isPlaying());
  // The popup leaves after its wait; the extra callback runs as its exit ends.
  RunSeconds(1.5);
  EXPECT_FALSE(root->acquisitionFeedbackGo->activeSelf());
  EXPECT_FALSE(GameManager::SendFreeCoinsRequest) << "the extra callback ran";
  // The pending free coins are claimed from the server once, without a popup of their own.
  RunSeconds(0.5);
  int32_t claims = 0;
  for (const protocol::req& request : peer_->Received())
    if (request.type() == protocol::req::CollectFreeCoinsRequest) ++claims;
  EXPECT_EQ(claims, 1);
  EXPECT_FALSE(root->acquisitionFeedbackGo->activeSelf());
}

// The promotions hear the acquisition popup shown and then closed, once each.
TEST_F(ShellScreensJourneyTest, ThePromotionsHearTheAcquisitionPopupShownThenClosed) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  auto heard = [] {
    std::vector<std::string> events;
    for (const std::string& e : Quillon::PromoSystem::PromoEventDispatcher::QueuedEvents())
      if (e.rfind("ACQUISITION_POPUP_", 0) == 0) events.push_back(e);
    return events;
  };
  const size_t before = heard().size();
  GameManager::Services().ShowAcquisitionFeedback("Prize", "", 20, true, 0, true, {});
  ASSERT_TRUE(UIRoot::Instance()->acquisitionFeedbackGo->activeSelf());
  std::vector<std::string> events = heard();
  ASSERT_EQ(events.size(), before + 1);
  EXPECT_EQ(events.back(), "ACQUISITION_POPUP_SHOWN");
  RunSeconds(0.1);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
  RunSeconds(1.5);
  events = heard();
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_EQ(events.back(), "ACQUISITION_POPUP_CLOSED");
}

// A lucky-shot currency shows a copy of the interface's icon object instead of
// the popup's own icon; rays stand behind a currency, particles around the rest.
TEST_F(ShellScreensJourneyTest, TheAcquisitionPopupShowsTheLuckyShotIconObjectAndItsRaysOrParticles) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  struct Case {
    const char* what;
    bool bag, gold, luckyShot;
    int32_t productIdx;
    const char* copiedSprite;  // null: the popup's own icon shows
    bool rays;
  };
  const Case cases[] = {
      {"lucky-shot cash, size 1: the last object", false, true, true, 1, "icon_cash_04", true},
      {"lucky-shot coins, size 3: one before the last", false, false, true, 3, "icon_coins_3", true},
      {"lucky-shot coins, size 0 counts as the last", false, false, true, 0, "icon_coins_4", true},
      {"plain coins after a lucky shot: the copy is gone", false, false, false, 1, nullptr, true},
      {"a bag", true, false, false, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIAcquisitionFeedbackPopup* popup =
        c.bag ? UIRoot::ShowAcquisitionFeedback("Prize", "", c.productIdx, true)
              : UIRoot::ShowAcquisitionFeedback("Prize", "", 20, c.gold, c.productIdx, false, c.luckyShot);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->iconProduct && popup->raysRoot && popup->itemParticles);
    engine::ui::Image* icon = popup->iconProduct.get();
    EXPECT_EQ(popup->raysRoot->activeSelf(), c.rays);
    EXPECT_EQ(popup->itemParticles->activeSelf(), !c.rays);
    if (c.copiedSprite != nullptr) {
      ASSERT_EQ(icon->transform()->childCount(), 1);
      auto* copy = icon->transform()->GetChild(0)->GetComponent<engine::ui::Image>();
      ASSERT_NE(copy, nullptr);
      ASSERT_TRUE(copy->sprite());
      EXPECT_EQ(copy->sprite()->name(), c.copiedSprite);
      EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
      EXPECT_FALSE(icon->enabled());
    } else {
      EXPECT_EQ(icon->transform()->childCount(), 0);
      EXPECT_TRUE(icon->enabled());
      EXPECT_TRUE(icon->sprite());
    }
    RunSeconds(0.1);
  }
}

}  // namespace

#include "events/CustomViewManager.h"
#include "testing/SpecialEventsTestSupport.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "net/FeatureServices.h"
#include "ui/shell/UIPage.h"

namespace {

TEST_F(ShellScreensJourneyTest, AnAnnouncedCompetitionAwardOpensItsEndRewardPage) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  ChangeTo("MainPage");
  RunSeconds(0.3);
  // The configured event is over but still shown, as the session state
  // announces it; its views name the interface's end page.
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  ASSERT_NE(events, nullptr);
  ASSERT_FALSE(events->GetAllEvents().empty());
  const auto& [id, event] = *events->GetAllEvents().begin();
  freekick::testing::SetTestViews(event->customEventTag.value_or(""), {.endRewardPage = "WCEndRewardPage"});
  ASSERT_TRUE(net::FeatureServices::setVisibleEvent);
  net::FeatureServices::setVisibleEvent(id + 1000, 60.0f);  // not configured: none visible
  EXPECT_FALSE(events->HasVisibleEvent());
  net::FeatureServices::setVisibleEvent(id, 60.0f);
  ASSERT_TRUE(events->HasVisibleEvent());
  ASSERT_EQ(events->GetVisibleEvent()->thisEvent, event);
  UIWCEndRewardPage::SendServerRequest = true;

  UIRoot::OnSpecialEventEndReward();
  RunSeconds(0.3);
  EXPECT_EQ(UIManager::ActivePageName(), "WCEndRewardPage");
  UIPage* page = UIManager::Instance()->GetPage("WCEndRewardPage");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->gameObject()->activeInHierarchy());
  auto* endPage = page->GetComponent<UIWCEndRewardPage>();
  ASSERT_NE(endPage, nullptr);
  EXPECT_FALSE(endPage->ShowCollect) << "the opening clears the openers' wish";
  EXPECT_EQ(endPage->visibleEvent, event);
  EXPECT_FALSE(UIWCEndRewardPage::SendServerRequest) << "the award came with the session: no request";
  EXPECT_TRUE(UIWCEndRewardPage::AwardReceived);
  net::FeatureServices::unsetVisibleEvent();
  EXPECT_FALSE(events->HasVisibleEvent());
}

}  // namespace
