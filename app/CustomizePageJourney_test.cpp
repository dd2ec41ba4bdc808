// The customise page through the client's own start-up: the hub's kits open
// it on the striker asked for, its list shows the owned shirts, a tapped cell
// is worn, stored and sent once, and back returns to the hub.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/JourneyLog.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/page/BtGenderToggle.h"
#include "customization/page/UICustomizeBagButton.h"
#include "customization/page/UIEquipmentSlot.h"
#include "customization/page/CharacterCustomizationUIManager.h"
#include "customization/page/ItemsListAdapter.h"
#include "customization/page/UICustomizationItemData.h"
#include "customization/page/UICustomizePage.h"
#include "engine/input/Input.h"
#include "customization/page/UIEquipmentCategory.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/ListViewSnap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "customization/character/CorvellPlayerEyeSetter.h"
#include "customization/character/ObjPresenterManager.h"
#include "engine/ui/RectTransform.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "engine/ui/Graphic.h"
#include "lobby/UIHubPage.h"
#include "ui/shell/UIBackgroundController.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "protocol/req.pb.h"
#include "social/panels/UIFacebookInviteLoginPanel.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/SessionStateSample.h"
#include "platform/NativeAlert.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;

constexpr const char* kCustomizePagePath = "Interface/Canvas/UIRoot/Pages/CustomizePage";
constexpr int32_t kCustomizeRedShirt = 100;
constexpr int32_t kCustomizeBlueShirt = 101;
constexpr int32_t kCustomizeGoldShirt = 102;  // not owned: not listed

// The packaged item bundles, as the content host serves them.
std::vector<BundleSpec> CustomizePageBundles() {
  return BundlePacker::SpecsOfFolders(BundlePacker::PackagedCategoryRoot("Linux"));
}

class CustomizePageJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    CharacterCustomizationUIManager::ResetForTests();
    engine::Application::SetTotalAllocatedMemory(int64_t{60} * 1024 * 1024);
    ReturningGuest("u-customize", "customize-token", 5, [this](protocol::session_state& data) {
      freekick::testing::AddSampleEquipment(data);
      for (int32_t id : {kCustomizeRedShirt, kCustomizeBlueShirt, 200, 300}) {
        auto* product = data.add_products();
        product->set_id(id);
        product->set_quantity(1);
      }
      Tweak(data);
    });
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux", CustomizePageBundles());
  }
  void TearDown() override {
    engine::ui::TouchScreenKeyboard::SetSupported(false);
    CharacterCustomizationUIManager::ResetForTests();
    ClientFixture::TearDown();
  }
  // The returning player's stored state, before it reaches the server.
  virtual void Tweak(protocol::session_state& /*data*/) {}

  size_t UpdatesSent() const {
    size_t n = 0;
    for (const protocol::req& r : peer_->Received())
      if (r.type() == protocol::req::EquipmentUpdateRequest) ++n;
    return n;
  }

  // From the lobby through the hub's kits, on the striker.
  UICustomizePage* OpenFromTheHub(PageDriver& driver, const std::function<void()>& beforeKits = {}) {
    EXPECT_TRUE(StartClient());
    EXPECT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    EXPECT_TRUE(driver.Tap("Footer/BtnCustomize")) << driver.lastError() << driver.DumpVisible();
    EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 120));
    engine::GameObject* hubGo = engine::GameObject::Find("Interface/Canvas/UIRoot/Pages/HubPage");
    UIHubPage* hub = hubGo != nullptr ? hubGo->GetComponent<UIHubPage>() : nullptr;
    if (hub == nullptr) return nullptr;
    EXPECT_TRUE(RunUntil([&] { return !hub->checkIfEnterFinished; }, 120));
    if (beforeKits) beforeKits();
    hub->Signal_OnKitsCharacterRelease(static_cast<int32_t>(CharacterFilterFlag::Striker));
    EXPECT_TRUE(RunUntil([] { return Reached("page CustomizePage"); }, 600)) << ::testing::PrintToString(Journey()->Steps());
    return UICustomizePage::Active();
  }

  static UICustomizationItemData* CellOf(const UICustomizePage& page, int32_t id) {
    for (UICustomizationItemData* cell : page.itemsListAdapter->VisibleCells()) {
      const CustomizationItemData* item = cell->GetCustomizationItemData();
      if (item != nullptr && item->id == id) return cell;
    }
    return nullptr;
  }
};

// The bottom edge of the lobby's footer bar, in the interface's units (0 is the screen's bottom).
float FooterBottom() {
  FooterManager* footer = FooterManager::Instance();
  auto* rect = footer != nullptr ? engine::ui::RectTransform::Of(footer->gameObject()) : nullptr;
  if (rect == nullptr) return -1.0f;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  return corners[0].y;
}

// The page lends the bar a place of its own; back on the hub and on the
// rankings it stands at the screen's bottom again, not half a screen up.
TEST_F(CustomizePageJourneyTest, TheFooterLentToThePageComesBackToTheBottomOfTheNextPages) {
  PageDriver driver(harness());
  ASSERT_NE(OpenFromTheHub(driver), nullptr);
  RunSeconds(1.0);
  EXPECT_NEAR(FooterBottom(), 0.0f, 0.5f) << "on the customise page";
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
  RunSeconds(1.0);
  EXPECT_NEAR(FooterBottom(), 0.0f, 0.5f) << "back on the hub";
  UIRoot::ShowLeaderboard();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }, 300));
  RunSeconds(1.0);
  EXPECT_NEAR(FooterBottom(), 0.0f, 0.5f) << "on the rankings";
}

// On the hub the menu characters' eyes keep following the interface camera.
TEST_F(CustomizePageJourneyTest, OnTheHubTheCharactersEyesFollowTheCamera) {
  PageDriver driver(harness());
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.5);
  UIRoot::RemoveAcquisitionFeedback();
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("Footer/BtnCustomize")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 120));
  const CorvellPlayerEyeSetter* eyes = CorvellPlayerEyeSetter::Get();
  ASSERT_NE(eyes, nullptr);
  int32_t handlers = 0;
  for (const engine::Ref<EyeHandler>& handler : eyes->eyeHandlers) {
    if (handler.get() == nullptr) continue;
    ++handlers;
    EXPECT_TRUE(handler->IsFollowing());
  }
  EXPECT_GT(handlers, 0);

  // The background's light warms to the hub's colour and its logo makes way.
  const UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  const engine::Transform* light = background->hubElementsGO->transform()->GetChild(0)->Find("light");
  ASSERT_NE(light, nullptr);
  const UIHubPage* hub = engine::GameObject::Find("Interface/Canvas/UIRoot/Pages/HubPage")->GetComponent<UIHubPage>();
  ASSERT_TRUE(RunUntil([&] { return light->gameObject()->GetComponent<engine::ui::Image>()->color() == hub->lightColor; }, 60));
  EXPECT_FALSE(background->logoCanvasGroup->gameObject()->activeSelf());
}

TEST_F(CustomizePageJourneyTest, TheHubsKitsOpenThePageWhoseCellEquipsAndSendsOnceAndBackReturnsToTheHub) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  EXPECT_EQ(page->GetSelectedCharacter(), CharacterFilterFlag::ManStriker);

  // A player without stored choices starts at style, with skins.
  EXPECT_EQ(page->selectedEquipmentCategory, EquipmentUICategories::style);
  EXPECT_EQ(page->selectedEquipmentSlot, EquipmentUIGroups::skins);

  // The outfit's shirts: the two owned ones, not the gold.
  page->SelectCategory(EquipmentUICategories::outfit);
  EXPECT_EQ(page->selectedEquipmentSlot, EquipmentUIGroups::shirts);
  ASSERT_NE(CellOf(*page, kCustomizeRedShirt), nullptr);
  EXPECT_EQ(CellOf(*page, kCustomizeGoldShirt), nullptr);
  UICustomizationItemData* blue = CellOf(*page, kCustomizeBlueShirt);
  ASSERT_NE(blue, nullptr);
  ASSERT_TRUE(RunUntil([&] { return blue->GetCustomizationItemData()->model != nullptr; }, 20000));
  page->itemsListAdapter->UpdateItemsStatus("", false);
  EXPECT_TRUE(CellOf(*page, kCustomizeRedShirt)->selectedStroke->activeSelf());
  EXPECT_FALSE(blue->selectedStroke->activeSelf());

  const size_t before = UpdatesSent();
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  ASSERT_TRUE(driver.Tap(blue->gameObject())) << driver.lastError() << driver.DumpVisible();
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  ASSERT_NE(holder, nullptr);
  const std::vector<int32_t> worn = holder->GetDataList(2).value_or(std::vector<int32_t>{});
  EXPECT_NE(std::find(worn.begin(), worn.end(), kCustomizeBlueShirt), worn.end()) << ::testing::PrintToString(worn);
  EXPECT_EQ(std::find(worn.begin(), worn.end(), kCustomizeRedShirt), worn.end()) << ::testing::PrintToString(worn);
  EXPECT_TRUE(blue->selectedStroke->activeSelf());
  EXPECT_FALSE(CellOf(*page, kCustomizeRedShirt)->selectedStroke->activeSelf());
  ASSERT_TRUE(peer_->WaitForCountOf(protocol::req::EquipmentUpdateRequest, before + 1));

  // The worn shirt falls back to the red one: a second tap does not take it off.
  ASSERT_TRUE(driver.Tap(blue->gameObject())) << driver.lastError();
  const std::vector<int32_t> still = holder->GetDataList(2).value_or(std::vector<int32_t>{});
  EXPECT_NE(std::find(still.begin(), still.end(), kCustomizeBlueShirt), still.end());
  RunSeconds(0.5);
  EXPECT_EQ(UpdatesSent(), before + 1);

  // Back: the page leaves once its animator is at rest again, for the hub;
  // its 3D scene goes at once, without playing its exit.
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  EXPECT_EQ(UIManager::ActivePageName(), "CustomizePage");
  ASSERT_NE(UI3DManager::Get(), nullptr);
  EXPECT_FALSE(UI3DManager::Get()->isAnimatingExit);
  EXPECT_EQ(UI3DManager::Get()->actualScene, nullptr);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
  const std::vector<std::string>& steps = Journey()->Steps();
  const auto customize = std::find(steps.begin(), steps.end(), "page CustomizePage");
  ASSERT_NE(customize, steps.end());
  EXPECT_NE(std::find(customize, steps.end(), "page HubPage"), steps.end()) << ::testing::PrintToString(steps);
  // The campaigns hear of the visit once each way, the leave after the enter.
  const std::vector<std::string> promo = Quillon::PromoSystem::PromoEventDispatcher::QueuedEvents();
  const auto entered = std::find(promo.begin(), promo.end(), "ENTER_CUSTOMIZE");
  ASSERT_NE(entered, promo.end()) << ::testing::PrintToString(promo);
  EXPECT_EQ(std::count(promo.begin(), promo.end(), "LEAVE_CUSTOMIZE"), 1) << ::testing::PrintToString(promo);
  EXPECT_NE(std::find(entered, promo.end(), "LEAVE_CUSTOMIZE"), promo.end()) << ::testing::PrintToString(promo);

  // The choice of category is kept for the next visit.
  EXPECT_EQ(CharacterCustomizationUIManager::LastSelectedUICategory(), EquipmentUICategories::outfit);
}

// The item list answers the snap component beside it in the page, and no cell
// shows the item's internal tag.
TEST_F(CustomizePageJourneyTest, TheItemListAnswersItsSnapAndItsCellsKeepTheItemTagHidden) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  page->SelectCategory(EquipmentUICategories::outfit);
  RunSeconds(0.2);
  ItemsListAdapter* list = page->itemsListAdapter.get();
  auto* snap = list->gameObject()->GetComponent<ListViewSnap>();
  ASSERT_NE(snap, nullptr) << "the page's template puts the snap beside its list";
  ASSERT_EQ(snap->adapterRef(), static_cast<IListSnap*>(list));
  EXPECT_EQ(snap->adapterRef()->IGetItemsCount(), list->GetItemsCount());
  EXPECT_EQ(snap->adapterRef()->IGetVisibleItemViewsHolder(0), list->GetItemViewsHolder(0));
  ASSERT_FALSE(list->VisibleCells().empty());
  for (UICustomizationItemData* cell : list->VisibleCells()) {
    ASSERT_NE(cell->tfIDDebug.get(), nullptr);
    EXPECT_FALSE(cell->tfIDDebug->gameObject()->activeSelf()) << cell->GetCustomizationItemData()->id;
  }
}

// The device's back key leaves the page for the hub, as its back button does,
// but not while the full-screen blocker holds the screen.
TEST_F(CustomizePageJourneyTest, TheBackKeyLeavesForTheHubOnceNothingBlocksTheScreen) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  RunSeconds(1.0);
  UIRoot::ShowInputBlockingPanel("test", 30.0);
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  RunSeconds(2.0);
  EXPECT_EQ(UIManager::ActivePageName(), "CustomizePage");
  UIRoot::RemoveInputBlockingPanel();
  StepFrames(2);
  engine::Input::InjectKeyPress(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300)) << UIManager::ActivePageName();
  EXPECT_FALSE(platform::NativeAlert::Shown().has_value());
}

// Entering marks the player as in the kits and clears a fader left black.
// Leaving for home lets the hub's entries answer again and drops the mark.
TEST_F(CustomizePageJourneyTest, TheVisitMarksThePlayerInTheKitsAndLeavingForHomeFreesTheHubsEntries) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver, [] { UIFader::FadeToBlack(0.0f, 0.0f); });
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->GetIsInCustomize());
  RunSeconds(0.6);
  EXPECT_FALSE(UIFader::IsActive()) << "the fader fades out behind the page";
  EXPECT_TRUE(UIHubPage::goingToCustomizePanel) << "the hub's entries wait while the page shows";

  Step();
  page->Signal_OnHomeRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 300)) << UIManager::ActivePageName();
  EXPECT_FALSE(UIHubPage::goingToCustomizePanel);
  EXPECT_FALSE(prefs->GetIsInCustomize());
}

// Back to the hub, which keeps what it has loaded, the page has let go of the
// emotes that nobody wears.
TEST_F(CustomizePageJourneyTest, BackToTheHubThePageHasLetGoOfTheUnwornEmotes) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  EmoteSystem& emotes = EmoteSystem::Instance();
  constexpr int32_t kUnworn = 36190;
  emotes.AddEmote({.id = kUnworn, .tag = "journey_dance", .type = EmoteSystem::EmoteType::Victory,
                   .packageName = "journey_emotes"},
                  std::make_shared<EmoteScriptableVictory>());
  ASSERT_TRUE(emotes.IsEmoteBundleLoaded(kUnworn));
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
  EXPECT_FALSE(emotes.IsEmoteBundleLoaded(kUnworn));
}

// The category buttons and the bag button's invitation take their texts again
// at each show, so a language changed meanwhile shows; the group column slides
// in at its own speeds.
TEST_F(CustomizePageJourneyTest, EachShowRenamesTheCategoriesAndTheColumnSlidesIn) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  ASSERT_EQ(page->uiEquipmentCategories.size(), 3u);
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& category : page->uiEquipmentCategories) {
      out.push_back(category->tfCategoryName ? category->tfCategoryName->text() : std::string("<none>"));
    }
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Style", "Outfits", "Add-ons"}));
  ASSERT_TRUE(page->tfTitle);
  EXPECT_EQ(page->tfTitle->text(), "Kits");
  ASSERT_TRUE(page->tfGetMoreLabel) << "the bag button's invitation is in the page";
  EXPECT_EQ(page->tfGetMoreLabel->text(), "Get more");
  ASSERT_TRUE(page->slotsAnim);
  engine::AnimationState* enter = page->slotsAnim->GetState("customize_slots_enter");
  engine::AnimationState* exit = page->slotsAnim->GetState("customize_slots_exit");
  ASSERT_TRUE(enter != nullptr && exit != nullptr);
  EXPECT_EQ(enter->speed, 4.0f);
  EXPECT_EQ(exit->speed, 3.0f);

  LocalizationManager* texts = LocalizationManager::Instance();
  ASSERT_NE(texts, nullptr);
  texts->ChangeLanguage("fr");
  // The texts are read on a thread.
  ASSERT_TRUE(RunUntil([&] { return texts->GetLocaleString("items_cat_outfits") == "Tenues"; }, 600));
  EXPECT_EQ(names()[1], "Outfits") << "nothing renames them before the next show";

  // Back from a pause the page shows again.
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  engine().ApplicationFocus(true);
  EXPECT_EQ(names(), (std::vector<std::string>{"Style", "Tenues", "Accessoires"}));
  EXPECT_EQ(page->tfGetMoreLabel->text(), "En obtenir plus");
}

// The shirt's name and number: shown from the striker's slot, filtered and
// sent at each edit's end; a number that is no whole number keeps the last.
TEST_F(CustomizePageJourneyTest, TheNameIsFilteredAndSentAtTheEditsEndAndANumberKeepsOnlyWholeNumbers) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  ASSERT_TRUE(page->tfPlayerNameText && page->ifPlayerNumberText);
  EXPECT_EQ(page->tfPlayerNameText->text(), "Sample");
  EXPECT_EQ(page->ifPlayerNumberText->text(), "10");
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  ASSERT_NE(holder, nullptr);
  auto stored = [&](size_t entry) {
    const auto texts = holder->GetWritingList(2);
    return texts && texts->size() > entry ? (*texts)[entry] : std::string("<none>");
  };
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();

  const size_t before = UpdatesSent();
  page->tfPlayerNameText->SetTextWithoutNotify("");
  ASSERT_TRUE(driver.Type("NameField", "  Zo\xc3\xab! ")) << driver.lastError() << driver.DumpVisible();
  EXPECT_EQ(stored(0), "Zo\xc3\xab");
  EXPECT_EQ(page->tfPlayerNameText->text(), "Zo\xc3\xab");
  ASSERT_TRUE(peer_->WaitForCountOf(protocol::req::EquipmentUpdateRequest, before + 1));

  // The player empties the number: an empty number is stored as typed.
  page->ifPlayerNumberText->SetTextWithoutNotify("");
  RunSeconds(0.1);
  EXPECT_EQ(stored(1), "");
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Each typed after what the field holds: a lone "-" is no number, "12" is, "12-" is not.
  for (const Case& c : {Case{"-", ""}, Case{"12", "12"}, Case{"-", "12"}}) {
    ASSERT_TRUE(driver.Type("NumberField", c.typed)) << driver.lastError();
    EXPECT_EQ(stored(1), c.kept) << c.typed;
    EXPECT_EQ(page->ifPlayerNumberText->text(), c.kept) << c.typed;
  }
}

// With the on-screen keyboard: the character takes its writing pose while the
// keyboard shows, a cancelled edit puts the start text back on the shirt and
// in the store and sends it, and the pose ends once the keyboard is closed.
TEST_F(CustomizePageJourneyTest, TheKeyboardBringsTheWritingPoseAndACancelRestoresTheName) {
  engine::ui::TouchScreenKeyboard::SetSupported(true);
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  ASSERT_NE(holder, nullptr);
  auto storedName = [&] {
    const auto texts = holder->GetWritingList(2);
    return texts && !texts->empty() ? (*texts)[0] : std::string("<none>");
  };
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("NameField")) << driver.lastError();
  engine::ui::TouchScreenKeyboard* keyboard = page->tfPlayerNameText->touchScreenKeyboard();
  ASSERT_NE(keyboard, nullptr);
  RunSeconds(0.35);
  EXPECT_TRUE(page->isEditingName);
  EXPECT_TRUE(page->anim->GetBool("writing"));
  keyboard->SetText("Ann!");
  RunSeconds(0.1);
  EXPECT_EQ(storedName(), "Ann") << "stored as typed, filtered";
  const size_t before = UpdatesSent();
  keyboard->Cancel();
  RunSeconds(0.1);
  EXPECT_FALSE(page->isEditingName);
  EXPECT_EQ(storedName(), "Sample");
  EXPECT_EQ(page->tfPlayerNameText->text(), "Sample");
  ASSERT_TRUE(peer_->WaitForCountOf(protocol::req::EquipmentUpdateRequest, before + 1));
  RunSeconds(0.8);
  EXPECT_FALSE(page->anim->GetBool("writing"));
}


// Any field's keyboard replaces (and frees) the one the page's last edit
// opened: the next edit on the page starts afresh with a keyboard of its own,
// whose confirmation ends it, stores the name and sends it.
TEST_F(CustomizePageJourneyTest, AKeyboardOpenedElsewhereSinceTheLastEditLeavesTheNextOneWhole) {
  engine::ui::TouchScreenKeyboard::SetSupported(true);
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  ASSERT_NE(holder, nullptr);
  auto storedName = [&] {
    const auto texts = holder->GetWritingList(2);
    return texts && !texts->empty() ? (*texts)[0] : std::string("<none>");
  };
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  for (const char* name : {"Ann", "Bea"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(driver.Tap("NameField")) << driver.lastError();
    engine::ui::TouchScreenKeyboard* keyboard = page->tfPlayerNameText->touchScreenKeyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_EQ(keyboard, engine::ui::TouchScreenKeyboard::current());
    RunSeconds(0.2);
    ASSERT_TRUE(page->isEditingName);
    keyboard->SetText(name);
    RunSeconds(0.1);
    const size_t before = UpdatesSent();
    keyboard->Done();
    RunSeconds(0.1);
    EXPECT_FALSE(page->isEditingName) << "the keyboard's confirmation ends the edit";
    EXPECT_EQ(storedName(), name);
    ASSERT_TRUE(peer_->WaitForCountOf(protocol::req::EquipmentUpdateRequest, before + 1));
    RunSeconds(1.0);
    // Another page's field (a chat, a search) opens its own keyboard meanwhile.
    engine::ui::TouchScreenKeyboard::Open("elsewhere")->Done();
  }
}

// The column and the tabs: a category tap rebuilds the group column, a group
// tap fills the list, the bag button counts nothing without bags, and the
// stats tab leaves for the hub with its panel.
TEST_F(CustomizePageJourneyTest, TheCategoryAndGroupButtonsFillTheListAndTheStatsTabLeavesForTheHub) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  ASSERT_EQ(page->instantiatedEquipmentSlots.size(), 3u);
  EXPECT_TRUE(page->instantiatedEquipmentSlots[0]->selected);

  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("Categories/Outfit")) << driver.lastError() << driver.DumpVisible();
  EXPECT_EQ(page->selectedEquipmentCategory, EquipmentUICategories::outfit);
  ASSERT_EQ(page->instantiatedEquipmentSlots.size(), 4u);
  EXPECT_EQ(page->selectedEquipmentSlot, EquipmentUIGroups::shirts);
  EXPECT_NE(CellOf(*page, kCustomizeRedShirt), nullptr);
  RunSeconds(0.1);
  // The first other group that has items for the striker (a locked one ignores taps).
  UIEquipmentSlot* other = nullptr;
  for (size_t i = 1; i < page->instantiatedEquipmentSlots.size() && other == nullptr; ++i) {
    if (!page->instantiatedEquipmentSlots[i]->locked) other = page->instantiatedEquipmentSlots[i].get();
  }
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(driver.Tap(other->gameObject())) << driver.lastError();
  EXPECT_EQ(page->selectedEquipmentSlot, other->group);
  EXPECT_EQ(CellOf(*page, kCustomizeRedShirt), nullptr);
  EXPECT_TRUE(other->selected);
  EXPECT_FALSE(page->instantiatedEquipmentSlots[0]->selected);
  EXPECT_FALSE(page->bagButton->badgeGo->activeSelf());

  // The goalkeeper's tab: the keeper's scene and column after the switch, the striker's tab off.
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("RoleTabs/Goalkeeper")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return page->CharacterIsReady(); }, 600));
  EXPECT_EQ(page->GetSelectedCharacter(), CharacterFilterFlag::ManGoalkeeper);
  EXPECT_TRUE(page->goalkeeperTabOn->activeSelf());
  EXPECT_FALSE(page->strikerTabOn->activeSelf());
  EXPECT_FALSE(UIRoot::InputBlockingPanelIsActive());

  // Only the open section's tab is lit, its label tinted as the selected look.
  for (const char* tab : {"Equips", "Balls", "Stats"}) {
    SCOPED_TRACE(tab);
    engine::GameObject* go = engine::GameObject::Find(std::string(kCustomizePagePath) + "/SectionBar/" + tab);
    ASSERT_NE(go, nullptr);
    auto* look = go->GetComponent<ButtonStateSwapper>();
    ASSERT_NE(look, nullptr) << "the shipped tab carries its looks";
    const bool open = std::string(tab) == "Equips";
    EXPECT_EQ(look->IsSelected(), open);
    ASSERT_TRUE(look->selectedObject);
    EXPECT_EQ(look->selectedObject->activeSelf(), open);
    ASSERT_TRUE(look->tfLabel);
    EXPECT_EQ(look->tfLabel->color(), open ? look->labelSelectedColor : look->labelNormalColor);
  }

  // The tab already selected does nothing; the stats tab goes to the hub with the skills panel asked.
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("SectionBar/Equips")) << driver.lastError();
  EXPECT_FALSE(page->exiting);
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("SectionBar/Stats")) << driver.lastError();
  EXPECT_TRUE(page->exiting);
  EXPECT_EQ(UIHubPage::panelToShow, "skills");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
}

// The page's bag button opens the shop over it on the bags, with the shop's
// own footer; the shop button opens it as from the footer.
TEST_F(CustomizePageJourneyTest, TheBagButtonOpensTheShopOnItsBagsAndTheShopButtonAsFromTheFooter) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  RunSeconds(0.5);
  std::vector<std::string> sections;
  auto shopEnter = UIShopScrollerPage::hooks().shopEnter;
  UIShopScrollerPage::hooks().shopEnter = [&sections, shopEnter](const std::string& section) {
    sections.push_back(section);
    if (shopEnter) shopEnter(section);
  };
  const auto shopShown = [] {
    const UIManager* pages = UIManager::Instance();
    return pages != nullptr && pages->IsPopupInStack("ShopScrollerPage");
  };

  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  UIShopScrollerPage::shopOpenedFromFooter = true;
  page->Signal_OnGetMoreBagRelease();
  ASSERT_TRUE(RunUntil(shopShown));
  EXPECT_EQ(sections, std::vector<std::string>{"Bags"});
  EXPECT_FALSE(UIShopScrollerPage::shopOpenedFromFooter) << "the shop shows its own footer over the page";
  ASSERT_TRUE(UIManager::Instance()->PopPopup());
  ASSERT_TRUE(RunUntil([&] { return !shopShown(); }));
  EXPECT_TRUE(UIShopScrollerPage::shopOpenedFromFooter) << "the shop sets it back as it goes";

  RunSeconds(1.0);
  UIShopScrollerPage::shopOpenedFromFooter = false;
  page->Signal_OnShopRelease();
  ASSERT_TRUE(RunUntil(shopShown));
  EXPECT_TRUE(UIShopScrollerPage::shopOpenedFromFooter);
  ASSERT_TRUE(UIManager::Instance()->PopPopup());
  ASSERT_TRUE(RunUntil([&] { return !shopShown(); }));

  // The bag button: the shop on its bags, and the popup shop told where it came from.
  RunSeconds(1.0);
  sections.clear();
  UIShopPopup::fromCustomizeBag = false;
  ASSERT_TRUE(driver.Tap("BagButton")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil(shopShown));
  EXPECT_EQ(sections, std::vector<std::string>{"Bags"});
  EXPECT_TRUE(UIShopPopup::fromCustomizeBag);
}

// The lobby's footer bar shows in the page's own place for it, marks the
// customise button, and its buttons lead from the page: friends to the
// sign-in invitation for a guest (the page stays), home to the main page,
// which then holds the bar.
TEST_F(CustomizePageJourneyTest, TheFooterShowsOnThePageAndItsButtonsLeadFromIt) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  RunSeconds(0.5);
  FooterManager* footer = FooterManager::Instance();
  ASSERT_NE(footer, nullptr);
  ASSERT_TRUE(footer->Footer);
  EXPECT_TRUE(footer->Footer->gameObject()->activeInHierarchy());
  ASSERT_TRUE(page->globalFooterPlaceholder);
  EXPECT_EQ(footer->transform()->parent(), page->globalFooterPlaceholder.get());
  EXPECT_EQ(footer->Footer->state, FooterBar::FooterStatus::customize);

  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Footer/BtnFriend")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([] {
    const auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr && dynamic->IsElementActive<UIFacebookInviteLoginPanel>();
  })) << "a guest is invited to sign in";
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "CustomizePage");
  EXPECT_TRUE(page->pageToGo.empty());
  UIDynamic::UIDynamicManager::Instance()->GetElement<UIFacebookInviteLoginPanel>()->Signal_OnCloseRelease();
  ASSERT_TRUE(RunUntil([] { return !UIDynamic::UIDynamicManager::Instance()->IsElementActive<UIFacebookInviteLoginPanel>(); }));

  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("Footer/BtnMain")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 300)) << UIManager::ActivePageName();
  EXPECT_NE(footer->transform()->parent(), page->globalFooterPlaceholder.get());
  EXPECT_EQ(footer->Footer->state, FooterBar::FooterStatus::main);
  EXPECT_TRUE(footer->Footer->gameObject()->activeInHierarchy());
}

// While the connection is being made again the page does no per-frame work:
// the list's spinner neither shows nor turns. Back from a pause the page
// shows again at once, at the end of its entrance, with the category kept.
TEST_F(CustomizePageJourneyTest, ThePageWaitsOutAReconnectionAndComesBackFromAPauseAsItWas) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  engine::GameObject* spinner = page->loadingItemScrollerGo.get();
  ASSERT_NE(spinner, nullptr);
  RunSeconds(0.5);
  EXPECT_FALSE(spinner->activeSelf());

  ServerConnection* connection = ServerConnection::Instance();
  ASSERT_NE(connection, nullptr);
  const ClientState state = connection->CurrentState();
  ASSERT_NE(state, ClientState::Connecting);
  page->fillingItemsScroller = true;
  connection->SetCurrentState(ClientState::Connecting);
  RunSeconds(0.2);
  EXPECT_FALSE(spinner->activeSelf()) << "no per-frame work while connecting";
  connection->SetCurrentState(state);
  Step();
  EXPECT_TRUE(spinner->activeSelf());
  const float before = spinner->transform()->localEulerAngles().z;
  Step();
  const float turned = engine::Mathf::DeltaAngle(before, spinner->transform()->localEulerAngles().z);
  EXPECT_LT(turned, 0.0f) << "clockwise";
  EXPECT_NEAR(turned, -150.0f * static_cast<float>(kFrame), 0.05f);
  page->fillingItemsScroller = false;
  Step();
  EXPECT_FALSE(spinner->activeSelf());

  // Away from the default category, then a pause and a return of focus.
  page->SelectCategory(EquipmentUICategories::outfit);
  CharacterCustomizationUIManager::SetLastSelectedUICategory(EquipmentUICategories::addon);
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  EXPECT_TRUE(page->pagePaused);
  engine().ApplicationFocus(true);
  EXPECT_FALSE(page->pagePaused);
  EXPECT_FALSE(page->noAnim);
  EXPECT_EQ(page->selectedEquipmentCategory, EquipmentUICategories::outfit) << "the list stays as it was";
  EXPECT_TRUE(page->pageInitialized);
  Step();
  const auto info = page->anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.fullPathHash, engine::Animator::StringToHash("Base Layer.CustomizePageEnter")) << "the entrance skipped";
  EXPECT_EQ(UIManager::ActivePageName(), "CustomizePage");
}

// The gender button: the change runs behind the blocking panel, puts the
// woman striker on, and sends the store once everything she wears is loaded.
TEST_F(CustomizePageJourneyTest, TheGenderToggleShowsTheWomanAndSendsOnceHerItemsHaveLoaded) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  auto* applier = rerora::PlayerCustomizationDataManager::Get();
  ASSERT_NE(applier, nullptr);
  ASSERT_TRUE(RunUntil([&] { return applier->AreAllEquippedItemsLoaded(true); }, 20000));
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  const size_t before = UpdatesSent();
  ASSERT_TRUE(driver.Tap("GenderToggle")) << driver.lastError() << driver.DumpVisible();
  EXPECT_TRUE(page->GenderIsChanging());
  EXPECT_TRUE(UIRoot::InputBlockingPanelIsActive());
  // Back is refused meanwhile.
  page->Signal_OnBackRelease();
  EXPECT_FALSE(page->exiting);
  ASSERT_TRUE(RunUntil([&] { return !page->GenderIsChanging(); }, 3000));
  EXPECT_EQ(page->GetSelectedCharacter(), CharacterFilterFlag::WomanStriker);
  EXPECT_EQ(applier->GetActiveGender(), CharacterFilterFlag::Female);
  EXPECT_FALSE(page->btGenderToggle->IsMale());
  EXPECT_FALSE(UIRoot::InputBlockingPanelIsActive());
  ASSERT_TRUE(peer_->WaitForCountOf(protocol::req::EquipmentUpdateRequest, before + 1));
  RunSeconds(0.5);
  EXPECT_EQ(UpdatesSent(), before + 1);
}

// The woman wears a shirt whose bundle the content host never has: the change
// no longer waits for ever behind the blocking panel, it goes on after the
// page's time-out and still sends.
class CustomizePageLostBundleJourneyTest : public CustomizePageJourneyTest {
 protected:
  void Tweak(protocol::session_state& data) override {
    for (protocol::customization_info& worn : *data.mutable_equipped_items()) {
      if (worn.slot_id() == 4) worn.set_equipped_items("102,200");
    }
    auto* gold = data.add_products();
    gold->set_id(kCustomizeGoldShirt);
    gold->set_quantity(1);
  }
};

TEST_F(CustomizePageLostBundleJourneyTest, AGenderChangeWhoseItemNeverLoadsEndsAfterTheTimeOutAndSends) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  page->genderChangeTimeout = 1.5f;
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  const size_t before = UpdatesSent();
  ASSERT_TRUE(driver.Tap("GenderToggle")) << driver.lastError();
  RunSeconds(1.0);
  EXPECT_TRUE(page->GenderIsChanging()) << "the gold shirt cannot load";
  EXPECT_TRUE(UIRoot::InputBlockingPanelIsActive());
  ASSERT_TRUE(RunUntil([&] { return !page->GenderIsChanging(); }, 600));
  EXPECT_FALSE(UIRoot::InputBlockingPanelIsActive());
  EXPECT_EQ(page->GetSelectedCharacter(), CharacterFilterFlag::WomanStriker);
  ASSERT_TRUE(peer_->WaitForCountOf(protocol::req::EquipmentUpdateRequest, before + 1));
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
}

// A large panel over the page switches its costly elements off and turns the
// character back to face the player; two panels need two removals.
TEST_F(CustomizePageJourneyTest, CoveringPanelsSwitchThePageOffUntilTheLastGoesAndTurnTheCharacterBack) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  RunSeconds(0.5);
  ASSERT_FALSE(page->disactivablesElements.empty());
  auto elementsShown = [page] {
    for (const auto& element : page->disactivablesElements)
      if (element && !element->activeSelf()) return false;
    return true;
  };
  ASSERT_TRUE(elementsShown());
  Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance();
  ASSERT_NE(presenter, nullptr);
  engine::Transform* presented = presenter->Presented();
  ASSERT_NE(presented, nullptr);
  const engine::Quaternion facing = presented->rotation();
  presented->SetRotation(engine::Quaternion::Euler(0.0f, 70.0f, 0.0f) * facing);

  page->gameObject()->SendMessage("OnBigPanelAppeared", engine::SendMessageOptions::RequireReceiver);
  EXPECT_FALSE(elementsShown());
  EXPECT_LT(engine::Quaternion::Angle(presented->rotation(), facing), 0.5f) << "turned back to face the player";
  page->gameObject()->SendMessage("OnShopPopupAppeared", engine::SendMessageOptions::RequireReceiver);
  page->gameObject()->SendMessage("OnStartRemoveShopPopup", engine::SendMessageOptions::RequireReceiver);
  EXPECT_FALSE(elementsShown()) << "the big panel still covers the page";
  page->gameObject()->SendMessage("OnStartRemoveBigPanel", engine::SendMessageOptions::RequireReceiver);
  EXPECT_TRUE(elementsShown());
  EXPECT_EQ(page->disableElementsCounter, 0);
}

}  // namespace

// A session state that comes after a lost connection may be another player's:
// the page forgets the goalkeeper chosen before and, opened again the way the
// equips tab opens it, shows the striker of the active gender.
TEST_F(CustomizePageJourneyTest, ANewSessionForgetsTheChosenCharacter) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  page->Signal_OnGoalkeeperClick();
  ASSERT_TRUE(RunUntil([&] { return page->CharacterIsReady(); }, 3000));
  ASSERT_EQ(page->GetSelectedCharacter(), CharacterFilterFlag::ManGoalkeeper);
  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BackButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
  EXPECT_TRUE(page->characterInitialized);

  const size_t sessions = CreateSessions().size();
  // The client drops its connection and signs in again.
  ServerConnection::Instance()->ForceReconnection();
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessions && SessionOpen(); }, 3000))
      << ::testing::PrintToString(Journey()->Steps());
  ASSERT_TRUE(RunUntil([&] { return !page->characterInitialized; }, 600));
  EXPECT_FALSE(page->pageInitialized);

  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 600)) << UIManager::ActivePageName();
  engine::GameObject* hubGo = engine::GameObject::Find("Interface/Canvas/UIRoot/Pages/HubPage");
  UIHubPage* hub = hubGo != nullptr ? hubGo->GetComponent<UIHubPage>() : nullptr;
  ASSERT_NE(hub, nullptr);
  hub->GoToPageInternal("CustomizePage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "CustomizePage"; }, 600)) << UIManager::ActivePageName();
  EXPECT_EQ(page->GetSelectedCharacter(), CharacterFilterFlag::ManStriker);
}

// The shop lays its page over the kits and switches them off while it shows;
// once it has gone, the page hears the 3D scene's tweens again: a switch to
// the keeper ends with the scene's "enter", not with the page's time-out, and
// the keyboard still brings the character's writing pose.
TEST_F(CustomizePageJourneyTest, BackFromTheShopThePageStillFollowsTheSceneAndTheKeyboard) {
  engine::ui::TouchScreenKeyboard::SetSupported(true);
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  RunSeconds(0.5);
  const auto shopShown = [] {
    const UIManager* pages = UIManager::Instance();
    return pages != nullptr && pages->IsPopupInStack("ShopScrollerPage");
  };
  page->Signal_OnShopRelease();
  ASSERT_TRUE(RunUntil(shopShown));
  EXPECT_FALSE(page->gameObject()->activeSelf()) << "the shop pauses the page under it";
  ASSERT_TRUE(UIManager::Instance()->PopPopup());
  ASSERT_TRUE(RunUntil([&] { return !shopShown() && page->gameObject()->activeInHierarchy(); }));
  RunSeconds(1.0);

  UI3DManagerBase* scene = UI3DManager::Get();
  ASSERT_NE(scene, nullptr);
  std::vector<std::string> ended;
  const engine::EventToken token = scene->OnAnimationEnded.Subscribe(
      [&ended](UI3DManagerBase*, const UI3DManagerBase::OnAnimationEndedEventArgs& args) {
        ended.push_back(args.animationName);
      });
  page->Signal_OnGoalkeeperClick();
  ASSERT_TRUE(page->CharacterIsSwitching());
  const bool entered = RunUntil([&] { return std::find(ended.begin(), ended.end(), "enter") != ended.end(); }, 3000);
  scene->OnAnimationEnded.Unsubscribe(token);
  ASSERT_TRUE(entered) << ::testing::PrintToString(ended);
  Step();
  Step();
  EXPECT_TRUE(page->CharacterIsReady()) << "the switch waits for the scene's tweens, which it no longer hears";
  EXPECT_FALSE(UIRoot::InputBlockingPanelIsActive());
  EXPECT_EQ(page->GetSelectedCharacter(), CharacterFilterFlag::ManGoalkeeper);

  ASSERT_TRUE(driver.SetPage(kCustomizePagePath)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("NameField")) << driver.lastError();
  ASSERT_NE(page->tfPlayerNameText->touchScreenKeyboard(), nullptr);
  RunSeconds(0.35);
  EXPECT_TRUE(page->isEditingName);
  EXPECT_TRUE(page->anim->GetBool("writing")) << "the writing pose follows the keyboard again";
}

// The shop hides the 3D scene under it; popped without a page change (as a
// sign-in's connection panel clears the popups), it leaves the kits page
// shown, which brings its character back on.
TEST_F(CustomizePageJourneyTest, BackFromTheShopThePageShowsItsCharacterAgain) {
  PageDriver driver(harness());
  UICustomizePage* page = OpenFromTheHub(driver);
  ASSERT_NE(page, nullptr) << UIManager::ActivePageName();
  RunSeconds(1.0);
  UI3DManagerBase* scene = UI3DManager::Get();
  ASSERT_NE(scene, nullptr);
  const auto sceneShown = [scene] { return scene->actualScene != nullptr ? scene->actualScene->SceneName : std::string(); };
  const std::string before = sceneShown();
  ASSERT_FALSE(before.empty());
  engine::GameObject* character = scene->actualScene->CharactersData.front().characterObject.get();
  ASSERT_NE(character, nullptr);
  const auto shopShown = [] {
    const UIManager* pages = UIManager::Instance();
    return pages != nullptr && pages->IsPopupInStack("ShopScrollerPage");
  };
  page->Signal_OnShopRelease();
  ASSERT_TRUE(RunUntil(shopShown));
  RunSeconds(0.5);
  ASSERT_TRUE(sceneShown().empty()) << "the shop hides the scene under it";
  ASSERT_TRUE(UIManager::Instance()->PopPopup());
  ASSERT_TRUE(RunUntil([&] { return !shopShown() && page->gameObject()->activeInHierarchy(); }));
  RunSeconds(1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "CustomizePage");
  EXPECT_EQ(sceneShown(), before);
  EXPECT_TRUE(character->activeInHierarchy());
}
