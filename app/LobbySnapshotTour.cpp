/*
 * Drives the running lobby through its screens one after another and writes PNG pictures of many
 * of them into a folder given by the caller. StartLobbySnapshotTour puts a component on its own
 * object, whose Start launches a single coroutine, Tour, which waits for the lobby to settle and
 * then awaits the sub-tours in turn, so they never drive the UI at the same time. A step opens
 * something, waits in real seconds, takes or allows a picture, closes it and waits again. The
 * steps share the current page, so each relies on the one before it to have led back, to the main
 * page or to the hub. Waits for a condition have a time limit, and a sub-tour that lacks its page
 * ends early without stopping the tour. The last step sets the flag that LobbySnapshotTourDone
 * reports.
 */
#include "app/LobbySnapshotTour.h"

#include "app/BallsPanelSnapshotTour.h"
#include "app/ClubPagesSnapshotTour.h"
#include "app/LuckyShotSnapshotTour.h"
#include "app/SeasonPagesSnapshotTour.h"
#include "app/JourneyLog.h"
#include "app/ShopOffersSummary.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "career/UICareer3DPage.h"
#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "career/prizes/UICareerPrizeMenu.h"
#include "career/tiers/UIChallengeTiersPage.h"
#include "social/PlayWithFriendsManager.h"
#include "social/panels/UIFacebookInviteLoginPanel.h"
#include "career/tiers/UITiersPage.h"
#include "customization/page/ItemsListAdapter.h"
#include "customization/page/UICustomizationItemData.h"
#include "customization/page/UICustomizePage.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "economy/CurrencyBarManager.h"
#include "economy/piggy/UIShopPiggyBankSection.h"
#include "economy/shop/UIShopOfficialKitsSection.h"
#include "economy/shop/UIViewPagerPageContainer.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "config/ConfigurationManager.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/ScreenCapture.h"
#include "lobby/LobbyTexts.h"
#include "lobby/SideBadgeItem.h"
#include "lobby/UICredits.h"
#include "lobby/UIOptionsPopup.h"
#include "lobby/UIOptionsPopupIngame.h"
#include "lobby/UIQuitConfirmPopup.h"
#include "lobby/UIUpgradeGamePanel.h"
#include "persistence/PlayerData.h"
#include "ui/widgets/ViewPager.h"
#include "protocol/player.pb.h"
#include "rewards/panels/UIDailyBonusPanel.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "rewards/panels/UIPrizeAcquiredPanel.h"
#include "lobby/developer/DeveloperBuild.h"
#include "lobby/developer/UIDebugPage.h"
#include "login/UIDeleteAccountPopup.h"
#include "match_ui/continue/UIContinuePlayPanel.h"
#include "missions/UIAchievementsMenu.h"
#include "missions/UIDailyMissionPopup.h"
#include "match_ui/pause/UIPausePopup.h"
#include "login/UIDeleteAccountResponsePopup.h"
#include "lobby/UIMainMorePopup.h"
#include "lobby/UIHubPage.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmotesListAdapter.h"
#include "customization/emotes/UICustomizeEmoteItem.h"
#include "customization/emotes/UIEmotesPage.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIStartPageMenu.h"
#include "lobby/UIUserPanelFriendOrGift.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

// Goes by UIRoot's reference and not by the active page, so it finds the main page even while
// another page is in front. The result is null while the root, the object or the component is
// missing, and callers have to test it.
UIMainPage* MainPage() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->MainPage.get() : nullptr;
  return go != nullptr ? go->GetComponent<UIMainPage>() : nullptr;
}

// Being the active page is not enough: a page change may already be pending in pageToGo, the wait
// panel may be up, or the enter animation may still run. Popups and other panels are not tested
// here; LobbyCover names those for the log.
bool LobbyIdle() {
  const UIMainPage* page = MainPage();
  return page != nullptr && UIManager::ActivePageName() == "MainPage" && page->pageToGo.empty() &&
         !UIRoot::WaitConnectionPanelIsEnabled() && page->IsPageEnterAnimDone();
}

// Real seconds the tour waits for an idle lobby before it goes on over whatever covers it.
constexpr float kLobbyIdlePatience = 60.0f;

// What keeps the lobby from being idle, and what stands over it, for the log.
std::string LobbyCover() {
  // The parts start with the conditions LobbyIdle tests and go on with whatever else may stand in
  // front. With HubPage active and the wait panel up, over an otherwise settled main page, the
  // text begins "page HubPage, the wait panel".
  std::vector<std::string> parts;
  const UIMainPage* page = MainPage();
  const std::string active = UIManager::ActivePageName();
  if (page == nullptr) parts.push_back("no main page");
  if (active != "MainPage") parts.push_back("page " + (active.empty() ? std::string("none") : active));
  if (page != nullptr && !page->pageToGo.empty()) parts.push_back("on its way to " + page->pageToGo);
  if (page != nullptr && !page->IsPageEnterAnimDone()) parts.push_back("the main page still entering");
  if (UIRoot::WaitConnectionPanelIsEnabled()) parts.push_back("the wait panel");
  // Just the front popup is named; popups stacked beneath it do not appear in the text.
  if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->FrontPopup() != nullptr)
    parts.push_back("popup " + pages->FrontPopup()->gameObject()->name());
  for (const UIPanel* panel : UIRoot::GetActivePanelList())
    if (panel != nullptr) parts.push_back("panel " + panel->gameObject()->name());
  if (UIRoot::IsPromoPopupPanelVisible()) parts.push_back("the promotion popup");
  // The stack can hold elements that are hidden or whose object is inactive; neither covers the
  // lobby, so they are skipped. Elements of the Page kind are left out as well.
  if (const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    for (const UIDynamic::UIElement* element : dynamic->ElementStack()) {
      if (element == nullptr || !element->IsShown() || !element->gameObject()->activeInHierarchy()) continue;
      if (element->kind() != UIDynamic::UIElement::Kind::Page) parts.push_back("element " + element->gameObject()->name());
    }
  }
  std::string out;
  // The separator goes before a part and only once something is written, so the text has no
  // leading or trailing comma.
  for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
  // Each condition in LobbyIdle has its own part above. A condition added there needs one here
  // too, or the warning would read "nothing seen" for a lobby that is being held up.
  return out.empty() ? std::string("nothing seen") : out;
}

}  // namespace

// Opens the cup reward page with sample data and ends on the main page. It makes no capture call
// itself, and it returns without changing the page when the root, the page object or the component
// is missing.
engine::Routine ShowCupRewardPageForItsPicture() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->SpecialEventCupReward.get() : nullptr;
  auto* found = go != nullptr ? go->GetComponent<UISpecialEventCupRewardPage>() : nullptr;
  if (found == nullptr) co_return;
  // Held weakly across the waits.
  const engine::Ref<UISpecialEventCupRewardPage> page(found);
  // The data goes in before the page is opened, so the page has it from the moment it enters.
  found->SetData({}, SpecialEventCup::Bronze, true, std::nullopt, {});
  UIManager::GoToPage(UISpecialEventCupRewardPage::kPageName);
  // The cup's presentation, then the (empty) deal; the page's picture is taken once it has settled.
  for (float waited = 0; waited < 30.0f && page && !page->CardsArrived(); waited += 0.25f)
    co_await engine::WaitForSecondsRealtime{0.25f};
  // Reached when the cards have arrived, when the page is gone, or after 30 seconds, which is 120
  // polls of a quarter second. The pause applies in all three cases.
  co_await engine::WaitForSecondsRealtime{1.5f};
  // The page may have been destroyed or left during the waits, so the back button is pressed only
  // if it still exists and is still the active one.
  if (page && UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName) page->Signal_OnBackRelease();
  // Back leads to the event's page or the main page, through an advert break at times.
  for (float waited = 0; waited < 15.0f && UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName;
       waited += 0.25f)
    co_await engine::WaitForSecondsRealtime{0.25f};
  co_await engine::WaitForSecondsRealtime{1.0f};
  // Covers both the event's page as the target of Back and a Back that did not finish within the
  // 15 seconds, so the next step starts from the main page.
  if (UIManager::ActivePageName() != "MainPage") UIManager::GoToPage("MainPage");
  co_await engine::WaitForSecondsRealtime{1.5f};
}

// The component that carries the tour. The sub-tours are static, and those that take pictures
// receive the tour as self to reach its folder.
class LobbySnapshotTour : public engine::MonoBehaviour {
 public:
  // Filled in after AddComponent has returned. Tour first reads it behind its opening waits, and a
  // read placed before those could find it empty.
  std::filesystem::path folder;
  // Set once, at the very end of Tour; it stays false if the routine is stopped before that.
  bool done = false;

  void Start() override { StartRoutine(Tour(this)); }

 private:
  // Looks the manager up on each call, so without one it does nothing.
  template <class T>
  static void Hide() {
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<T>(true);
  }

  // Shows popups one at a time: 1.5 seconds in view, then one second after closing, so that one
  // has left before the next comes. It makes no capture call itself. A new popup needs both pauses
  // and its own closing line, or it stays over all later pictures.
  static engine::Routine ShowPopups() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (dynamic == nullptr) co_return;
    dynamic->Show<UIOptionsPopup>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    // The credits open on top of the options popup, which is still up, so they are closed first
    // and the options after them.
    dynamic->Show<UICredits>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UICredits>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    Hide<UIOptionsPopup>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    UIRoot::ShowUpgradeGamePanel(true, lobby::Localized("upgrade_title"), lobby::Localized("upgrade_prize_descr"),
                                 lobby::Localized("upgrade_footer"), 120, true, 3);
    co_await engine::WaitForSecondsRealtime{1.5f};
    // UIRoot opened this panel, but it is taken away by its type through the dynamic manager, like
    // the other popups here.
    Hide<UIUpgradeGamePanel>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    dynamic->Show<UIDeleteAccountPopup>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UIDeleteAccountPopup>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    // Setup needs the instance, so it follows Show. If Show returns null, the step passes with
    // nothing but its pauses.
    if (auto* response = dynamic->Show<UIDeleteAccountResponsePopup>()) {
      response->Setup(DeleteAccountResponsePopupType::DeletionAlreadyScheduled);
    }
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UIDeleteAccountResponsePopup>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    dynamic->Show<UIQuitConfirmPopup>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    // Closed by its own button and not by Hide. It is looked up again because it may have gone
    // during the wait.
    if (auto* quit = dynamic->GetElement<UIQuitConfirmPopup>()) quit->Signal_BtKeepPlayingRelease();
    co_await engine::WaitForSecondsRealtime{1.0f};
    dynamic->Show<UIOptionsPopupIngame>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UIOptionsPopupIngame>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    // The missions popup and the achievements page, for their pictures.
    dynamic->Show<UIDailyMissionPopup>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UIDailyMissionPopup>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    dynamic->Show<UIAchievementsMenu>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UIAchievementsMenu>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    // The match popups, for their pictures: nothing is paused or bought here.
    dynamic->Show<UIPausePopup>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    if (auto* pause = dynamic->GetElement<UIPausePopup>()) pause->Signal_BtContinueRelease();
    co_await engine::WaitForSecondsRealtime{1.0f};
    // The call takes the reason as a plain integer, hence the cast from the enum.
    UIRoot::ShowContinuePlayPanel(static_cast<int32_t>(UIContinuePlayPanel::LoseReason::LifeLimit));
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UIContinuePlayPanel>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    co_await ShowPrizePopups();
  }

  // The prize popups, for their pictures: each is hidden unpaid.
  static engine::Routine ShowPrizePopups() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (dynamic == nullptr) co_return;
    // The content is handed to the class and not to an instance, so it must be fed before Show.
    // The callback is empty, so nothing is credited from here. The label "x300" and the amount 300
    // are separate arguments and have to be changed together.
    UIGenericPrizePopup::FeedData(PlayerData::SOFT_CURRENCY_PRODUCT_ID, lobby::Localized("gift_first_session_gift"),
                                  lobby::Localized("welcome_bonus_desc"), "x300", nullptr, [](float, int32_t) {}, 300);
    dynamic->Show<UIGenericPrizePopup>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UIGenericPrizePopup>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    // Here too the content is set on the class before Show, whereas the daily bonus panel below is
    // set up on the instance that Show returns.
    UIPrizeAcquiredPanel::Setup(lobby::Localized("welcome_bonus_title"), lobby::Localized("welcome_bonus_desc"),
                                "bag_premium", 1, false);
    dynamic->Show<UIPrizeAcquiredPanel>();
    co_await engine::WaitForSecondsRealtime{1.5f};
    Hide<UIPrizeAcquiredPanel>();
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (auto* gift = dynamic->Show<UIDailyBonusPanel>())
      gift->Setup(lobby::Localized("gift_first_session_gift"), std::string(), 250, false, 2);
    co_await engine::WaitForSecondsRealtime{1.5f};
    // Taken away as a sweep would, without the collect.
    if (auto* gift = dynamic->GetElement<UIDailyBonusPanel>()) gift->gameObject()->SetActive(false);
    co_await engine::WaitForSecondsRealtime{1.0f};
    // Two updates built by hand, not received from the server: 500 coins, and one piece of product
    // 3001. The feedback thus has both a currency and an item to present.
    protocol::user_info_update coins, bag;
    coins.set_type(protocol::user_info_update::Coins);
    coins.set_delta_amount(500);
    bag.set_type(protocol::user_info_update::Product);
    bag.set_product_id(3001);
    bag.set_delta_amount(1);
    UIRoot::ShowAcquisitionPackFeedback("", {coins, bag}, nullptr, "", "");
    co_await engine::WaitForSecondsRealtime{1.5f};
    UIRoot::RemoveAcquisitionPackFeedback();
    co_await engine::WaitForSecondsRealtime{1.0f};
  }

  // Builds the path from the folder and the name: "DebugPage" becomes DebugPage.png in that
  // folder. Names must differ within the tour, or two pictures would share one path. The log line
  // is moved into the callback, so it no longer depends on this method's locals when the callback
  // runs.
  void Capture(const std::string& name) const {
    const std::string file = (folder / (name + ".png")).string();
    engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of " + name + ": " + file] { engine::Debug::Log(line); });
  }

  // A developer build's own pages: the calibration page, which nothing in the
  // game opens, placed among the pages for its picture and taken away again,
  // then the debug overlay over the lobby with its log and cheats open.
  static engine::Routine ShowDeveloperPages(LobbySnapshotTour* self) {
    // Without the developer tools neither the calibration page nor the debug overlay is touched.
    if (!Development::toolsEnabled) co_return;
    UIManager* pages = UIManager::Instance();
    engine::GameObject* pagesRoot = pages != nullptr ? pages->pagesRoot.get() : nullptr;
    // Held weakly across the waits: the page may go (its own Awake removes it without the tools).
    engine::Ref<engine::GameObject> calibrations =
        pagesRoot != nullptr ? engine::Instantiate(engine::Template::Load("ui/pages/CalibrationsPage"), pagesRoot) : nullptr;
    // The object can be null here, either because there was no pages root or because it was
    // removed as it woke.
    UIPage* page = calibrations ? calibrations->GetComponent<UIPage>() : nullptr;
    if (page != nullptr) {
      // The copy gets the name that GoToPage asks for below, and it gets it before it is
      // registered as a page.
      calibrations->SetName("CalibrationsPage");
      pages->AddPage(page);
      UIManager::GoToPage("CalibrationsPage");
      co_await engine::WaitForSecondsRealtime{1.5f};
      // No picture is taken if the page was removed meanwhile or did not become active, as the
      // file would show some other page under this name.
      if (calibrations && calibrations->activeInHierarchy()) self->Capture("CalibrationsPage");
      UIManager::GoToPage("MainPage");
      co_await engine::WaitForSecondsRealtime{1.0f};
    } else {
      // Covers a missing pages root, an object already gone and a copy without a UIPage component.
      // It is only logged, and the debug overlay still gets its turn.
      engine::Debug::LogError("freekick: the calibration page could not be placed for its picture");
    }
    // Comes after the return to the main page and its pause, so the object is not destroyed while
    // it is the page in view. It also removes a copy that had no UIPage component.
    if (calibrations) engine::Destroy(calibrations.get());

    if (UIDebugPage* debug = UIDebugPage::Find()) {
      // Cleared first so that the picture shows just the lines written below, and cleared again
      // afterwards so that they do not stay in the log.
      UIDebugPage::ClearLog();
      UIDebugPage::Log("Session open", true);
      UIDebugPage::Log("Lobby idle", true);
      UIDebugPage::ShowDebugText("Debug text", 3.0f);
      UIDebugPage::ShowDebugTextRed("Red text");
      UIDebugPage::ShowDebugTextGreen("Green text");
      UIDebugPage::ShowDebugTextPurple("Purple text");
      // Open, close, open: the second opening of the log brings the cheats.
      for (int i = 0; i < 3; ++i) debug->ToggleWhiteText();
      co_await engine::WaitForSecondsRealtime{1.0f};
      self->Capture("DebugPage");
      // The three toggles above leave the log open, so this fourth one closes it.
      debug->ToggleWhiteText();
      UIDebugPage::ClearLog();
    }
  }

  // The career by the main page's button: the map page once the map shows,
  // the current stage's popup, then the lives refill panel; back to the main page.
  static engine::Routine ShowCareer(LobbySnapshotTour* self, UIStartPageMenu* menu) {
    // Without the start menu there is no button to press, so the career is skipped and the page
    // stays as it is.
    if (menu == nullptr) co_return;
    menu->Signal_OnPlayCareerRelease();
    double waited = 0;
    // Both tests are needed: the page can be the active one while its map is not showing yet.
    const auto shown = [] {
      const Career3DManager* map = Career3DManager::Instance();
      return UIManager::ActivePageName() == "Career3DPage" && map != nullptr && map->IsShowing();
    };
    // Allows 45 seconds, or 180 polls of a quarter second, far more than other page changes get
    // here.
    while (!shown() && waited < 45.0) {
      co_await engine::WaitForSecondsRealtime{0.25f};
      waited += 0.25;
    }
    if (!shown()) {
      engine::Debug::LogError("freekick: the career map did not show for its pictures");
      co_return;
    }
    co_await engine::WaitForSecondsRealtime{2.0f};
    // The page's own picture came while the map was still building.
    self->Capture("Career3DPage-map");
    const Career3DManager* map = Career3DManager::Instance();
    const CareerManager* career = CareerManager::Instance();
    // Null when the stage handler or the career manager is missing, or when the lookup finds no
    // stage. Only the stage popup is then left out; the refill panel and the prize menu still
    // follow.
    Career3DStageInstance* stage = map->career3DStageHandler && career != nullptr
                                       ? map->career3DStageHandler->GetInGameStage(career->GetCurrentStageId())
                                       : nullptr;
    if (stage != nullptr) {
      stage->FakeSelection();
      co_await engine::WaitForSecondsRealtime{2.0f};
      UIRoot::RemoveCareerTierPanel();
      // This flag is static and outlives the visit, so it is set back by hand in case selecting
      // the stage turned it off.
      UICareer3DPage::canTap = true;
      co_await engine::WaitForSecondsRealtime{1.0f};
    }
    UIRoot::ShowCareerRefillPanel(false);
    co_await engine::WaitForSecondsRealtime{2.0f};
    UIRoot::RemoveCareerRefillPanel();
    co_await engine::WaitForSecondsRealtime{1.0f};
    // The rank reward menu, and back to the map by its own back button.
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
      dynamic->ShowElement("UICareerPrizeMenu");
      co_await engine::WaitForSecondsRealtime{2.0f};
      if (UICareerPrizeMenu* prizes = UICareerPrizeMenu::Instance()) prizes->Signal_OnBtBackRelease();
      // The counter is shared by the three waits of this routine and has to restart. If the map
      // took 12 seconds to show, the old value would already exceed the limit of 10 and the loop
      // would not wait at all.
      waited = 0;
      while (UIManager::ActivePageName() != "Career3DPage" && waited < 10.0) {
        co_await engine::WaitForSecondsRealtime{0.25f};
        waited += 0.25;
      }
      co_await engine::WaitForSecondsRealtime{1.0f};
    }
    // Looked up only now, since the page may have changed during the waits. Without one, the loop
    // below runs until the main page is active or 10 seconds have passed.
    if (UICareer3DPage* page = UICareer3DPage::Current()) page->Signal_OnBackRelease();
    waited = 0;
    while (UIManager::ActivePageName() != "MainPage" && waited < 10.0) {
      co_await engine::WaitForSecondsRealtime{0.25f};
      waited += 0.25;
    }
    co_await engine::WaitForSecondsRealtime{1.5f};
  }

  // Works as MainPage does, for the hub: null when any link is missing, and found whether or not
  // the hub is in front.
  static UIHubPage* HubPage() {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->HubPage.get() : nullptr;
    return go != nullptr ? go->GetComponent<UIHubPage>() : nullptr;
  }

  // The hub's kits: the striker as worn, one of the outfit's items put on, and
  // back to the hub.
  static engine::Routine ShowCustomizePage(LobbySnapshotTour* self) {
    // Expects the hub to be the current page and leads back to it, since the balls and emotes
    // steps are run from there next.
    UIHubPage* hub = HubPage();
    if (hub == nullptr) co_return;
    // The flag turning false is what ends this wait, so the kits button is not pressed while the
    // hub is still entering. After five seconds it is pressed anyway.
    co_await WaitAtMost([hub] { return !hub->checkIfEnterFinished; }, 5.0f);
    hub->Signal_OnKitsRelease();
    co_await WaitAtMost([] { return UICustomizePage::Active() != nullptr; }, 5.0f);
    co_await engine::WaitForSecondsRealtime{1.5f};
    UICustomizePage* page = UICustomizePage::Active();
    // WaitAtMost does not tell whether its condition was met, so the page has to be tested here.
    if (page == nullptr) co_return;
    // The file name follows the character actually selected: CustomizePage-man-striker for a man,
    // CustomizePage-woman-striker otherwise.
    self->Capture("CustomizePage-" + std::string(page->SelectedCharacterIsMale() ? "man" : "woman") + "-striker");
    page->SelectCategory(EquipmentUICategories::outfit);
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (ItemsListAdapter* list = page->itemsListAdapter.get()) {
      // Presses the first visible cell that is not marked as selected, so the next picture can
      // differ from the one before. A cell without a selection mark counts as not selected. The
      // break keeps it to a single item.
      for (UICustomizationItemData* cell : list->VisibleCells()) {
        if (cell->selectedStroke && cell->selectedStroke->activeSelf()) continue;
        cell->Signal_OnPressed();
        break;
      }
    }
    co_await engine::WaitForSecondsRealtime{1.5f};
    self->Capture("CustomizePage-item");
    // The gender button, then a name and a number written on the shirt.
    page->Signal_OnToggleGender();
    // Changing the character gets up to 12 seconds, against 5 for the page changes, because the
    // picture needs the new one in place.
    co_await WaitAtMost([page] { return !page->GenderIsChanging(); }, 12.0f);
    co_await engine::WaitForSecondsRealtime{1.0f};
    // The gender is read again after the toggle, so a toggle that did not take effect shows up in
    // the file name.
    self->Capture("CustomizePage-" + std::string(page->SelectedCharacterIsMale() ? "man" : "woman") + "-after-toggle");
    if (page->tfPlayerNameText && page->ifPlayerNumberText) {
      // The last letter lies outside ASCII and is written as its two UTF-8 bytes, so the name has
      // three letters in four bytes. A hex escape takes in any hex digits that follow it, so more
      // text would have to start in a new literal.
      page->tfPlayerNameText->SetText("Zo\xc3\xab");
      page->ifPlayerNumberText->SetText("12");
      co_await engine::WaitForSecondsRealtime{0.5f};
      // The end-of-edit handlers are called by hand, as no one is typing. They get the text read
      // back from the fields, so anything a field changed or cut on input is what they receive.
      page->OnEndEditName(page->tfPlayerNameText->text());
      page->OnEndEditNumber(page->ifPlayerNumberText->text());
      co_await engine::WaitForSecondsRealtime{0.5f};
      self->Capture("CustomizePage-writing");
    }
    page->Signal_OnBackRelease();
    co_await WaitAtMost([] { return UIManager::ActivePageName() == "HubPage"; }, 5.0f);
    co_await engine::WaitForSecondsRealtime{1.0f};
  }

  // The hub's emotes: the page on its victory tab, then its first usable
  // emote tapped (equipped, it plays on the striker), and back to the hub.
  static engine::Routine ShowEmotesPage(LobbySnapshotTour* self) {
    // Like the kits step, it starts on the hub and ends there.
    UIHubPage* hub = HubPage();
    if (hub == nullptr) co_return;
    co_await WaitAtMost([hub] { return !hub->checkIfEnterFinished; }, 5.0f);
    hub->Signal_OnEmotesRelease();
    co_await WaitAtMost([] { return UIManager::ActivePageName() == "EmotesPage"; }, 3.0f);
    // Below the unlock level the hub keeps the emotes locked: the tour goes straight there.
    if (UIManager::ActivePageName() != "EmotesPage") UIManager::GoToPage("EmotesPage");
    // Ends at once if the button already opened the page; otherwise it gives the direct change its
    // time.
    co_await WaitAtMost([] { return UIManager::ActivePageName() == "EmotesPage"; }, 5.0f);
    co_await engine::WaitForSecondsRealtime{1.5f};
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->EmotesPage.get() : nullptr;
    UIEmotesPage* page = go != nullptr ? go->GetComponent<UIEmotesPage>() : nullptr;
    if (page == nullptr) co_return;
    if (EmotesListAdapter* list = page->listAdapter.get()) {
      // Taps only the first visible emote that is usable and then stops. If none is, the picture
      // below shows the page untouched.
      for (UICustomizeEmoteItem* cell : list->VisibleCells()) {
        if (!cell->Usable()) continue;
        cell->OnItemClick();
        break;
      }
    }
    co_await engine::WaitForSecondsRealtime{1.0f};
    self->Capture("EmotesPage-tapped");
    // The preview of an emote, as the shop's preview buttons open it.
    UIRoot::ShowEmotePreviewPanel(std::to_string(EmoteSystem::DEFAULT_VICTORY_EMOTE), "tour", [] {});
    co_await engine::WaitForSecondsRealtime{1.5f};
    self->Capture("UIEmotePreviewPanel");
    UIRoot::RemoveEmotePreviewPanel();
    co_await engine::WaitForSecondsRealtime{1.0f};
    page->Signal_OnBackRelease();
    co_await WaitAtMost([] { return UIManager::ActivePageName() == "HubPage"; }, 5.0f);
    co_await engine::WaitForSecondsRealtime{1.0f};
  }

  // The kits the shop's pager lists for the player's country, in its order.
  static UIShopOfficialKitsSection* ShopKits() {
    // Only the front popup is examined, so the result is null unless the shop is on top, even if
    // it is open beneath something else.
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    auto* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
    return shop != nullptr ? shop->GetComponentInChildren<UIShopOfficialKitsSection>(true) : nullptr;
  }

  // The kits' pager, once its first kit's banner came with its bundle.
  static engine::Routine ShowShopKits(LobbySnapshotTour* self) {
    // Has to run while the shop is the front popup. With no shop, no kits section or no kits
    // listed, it returns without a picture.
    UIShopOfficialKitsSection* section = ShopKits();
    UIShopScrollerPage* shop = section != nullptr ? section->GetComponentInParent<UIShopScrollerPage>(true) : nullptr;
    if (shop == nullptr || section->Kits().empty()) co_return;
    shop->AnimateShopScrollerTo(UIShopOfficialKitsSection::kSectionName, 0.3f);
    // The condition below keeps its own copy of this reference and tests it at every poll, because
    // the section may be destroyed during the wait.
    engine::Ref<UIShopOfficialKitsSection> kits(section);
    auto banner = WaitAtMost([kits] {
      const ViewPager* pager = kits ? kits->viewPager.get() : nullptr;
      const auto* page = pager != nullptr ? dynamic_cast<const UIViewPagerPageContainer*>(pager->MainPage()) : nullptr;
      // A page without data has no banner to wait for, so it counts as ready, just as one whose
      // banner is there.
      return page != nullptr && (page->thisBanner || !page->internalData);
    }, 5.0f);
    co_await std::move(banner);
    co_await engine::WaitForSecondsRealtime{1.0f};
    self->Capture("ShopOfficialKits");
  }

  // What the shop offers now, for the log; the scroller moves to the piggy
  // bank when the shop shows one (false when not).
  static bool ShowShopOffers(LobbySnapshotTour* /*self*/) {
    // Logged before the checks, so the line is written even when the shop did not open.
    engine::Debug::Log(std::string(JourneyLog::kPrefix) + "shop: " + ShopOffersSummary());
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    auto* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
    // False also covers a shop that is not in front, so the caller skips the piggy bank's picture
    // in either case.
    if (shop == nullptr || shop->GetComponentInChildren<UIShopPiggyBankSection>(true) == nullptr) return false;
    shop->AnimateShopScrollerTo("PiggyBank", 0.3f);
    return true;
  }

  // The shop by the currency bar's coins "+", for its picture, with a pack's
  // and a bag's description and the popup shop; back to the main page.
  static engine::Routine ShowShop(LobbySnapshotTour* self) {
    // Expects the main page, since the currency bar is attached to it before its plus button can
    // be pressed. Without the bar manager or the page, the whole shop step is left out.
    CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate(true);
    UIMainPage* page = MainPage();
    if (bars == nullptr || page == nullptr) co_return;
    bars->ShowCurrencyBar(page->transform(), true);
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (UICurrencyBar* bar = bars->CurrencyBar()) bar->Signal_OnSoftCurrencyPlusRelease();
    co_await engine::WaitForSecondsRealtime{2.5f};
    // The scroll takes 0.3 seconds, so the one-second pause lets it come to rest before the
    // capture.
    if (ShowShopOffers(self)) {
      co_await engine::WaitForSecondsRealtime{1.0f};
      self->Capture("ShopPiggyBank");
    }
    {
      auto kits = ShowShopKits(self);
      co_await std::move(kits);
    }
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // No configuration or an unknown product gives null, and only this one picture is then
    // skipped. The bag below is handled the same way.
    if (const auto pack = config != nullptr ? config->GetProductInfo(std::string("cash_pack_coins_1")) : nullptr) {
      UIRoot::ShowShopCurrencyDescriptionPanel(*pack);
      co_await engine::WaitForSecondsRealtime{1.0f};
      self->Capture("UIShopCurrencyDescriptionPanel");
      UIRoot::RemoveShopCurrencyDescriptionPanel();
    }
    if (const auto bag = config != nullptr ? config->GetProductInfo(std::string("bag_vip")) : nullptr) {
      UIRoot::ShowShopBagsDescriptionPanel(*bag, false);
      co_await engine::WaitForSecondsRealtime{1.0f};
      self->Capture("UIShopBagsDescriptionPanel");
      UIRoot::RemoveShopBagsDescriptionPanel();
      co_await engine::WaitForSecondsRealtime{1.0f};
    }
    // The front popup is read again after the panels above have come and gone, and Back is pressed
    // only if it is the shop.
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    if (auto* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr) shop->Signal_OnBackRelease();
    // The main page can already be active while the shop is still on its way out, so both are
    // awaited before the next popup is pushed.
    co_await WaitAtMost([] { return UIManager::ActivePageName() == "MainPage" && !UIShopScrollerPage::exiting; }, 5.0f);
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (pages == nullptr) co_return;
    pages->PushPopup("ShopPopup");
    co_await engine::WaitForSecondsRealtime{1.5f};
    self->Capture("UIShopPopup");
    // The earlier pointer referred to the shop that has just been closed, so it must be read anew
    // before use.
    front = pages->FrontPopup();
    if (auto* popup = front != nullptr ? front->GetComponent<UIShopPopup>() : nullptr) popup->Signal_OnBackRelease();
    co_await WaitAtMost([pages] { return pages->FrontPopup() == nullptr; }, 5.0f);
    co_await engine::WaitForSecondsRealtime{1.0f};
  }

  // A bounded wait: the tour goes on whatever a page does.
  // The friends page through the user panel's friends button (or straight, for
  // a player without it), then the player's own profile.
  static engine::Routine ShowFriendsAndProfile() {
    // Takes a slot whose friends holder is really in view. The search does not stop at a match, so
    // with several the last one found is used.
    UIUserPanelFriendOrGift* button = nullptr;
    for (UIUserPanelFriendOrGift* slot : engine::FindObjectsOfType<UIUserPanelFriendOrGift>())
      if (slot->friendsHolder && slot->friendsHolder->activeInHierarchy()) button = slot;
    if (button != nullptr) button->Signal_OnFriendsRelease();
    // Catches both a missing button and a press that did not lead to the page. The section is
    // stored before the page change, so the page finds it on entering.
    if (UIManager::ActivePageName() != "PlayWithFriendsPage") {
      UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
      UIManager::GoToPage("PlayWithFriendsPage");
    }
    co_await engine::WaitForSecondsRealtime{2.5f};
    // A guest's friends button asks it to sign in; the invitation would cover the later pictures.
    Hide<UIFacebookInviteLoginPanel>();
    UIManager::GoToPage("MainPage");
    co_await engine::WaitForSecondsRealtime{1.5f};
    UIRoot::ShowUserProfile();
    co_await engine::WaitForSecondsRealtime{2.0f};
    UIRoot::RemoveUserProfile(true);
    co_await engine::WaitForSecondsRealtime{1.0f};
  }

  // Tests before it sleeps, so a condition that already holds costs no time; otherwise it polls
  // every 0.1 seconds, about 50 times for a limit of 5. Only the requested pauses are counted, so
  // the real time can be somewhat longer. The condition is taken by value, which keeps it alive in
  // the routine while it is suspended. The result is not reported: a caller that depends on it
  // must test again.
  static engine::Routine WaitAtMost(std::function<bool()> done, float seconds) {
    for (float waited = 0; waited < seconds && !done(); waited += 0.1f) co_await engine::WaitForSecondsRealtime{0.1f};
  }

  // The fixed order of the whole tour. An early return in an awaited step ends only that step, so
  // the tour still goes on to the next one and to the flag at the end.
  static engine::Routine Tour(LobbySnapshotTour* self) {
    // Bounded: a cover nobody takes away costs the pictures their view, never the run its end.
    const float since = engine::Time::realtimeSinceStartup();
    // Goes by real time, like the other waits here, so a changed or stopped game clock cannot hold
    // the tour.
    co_await engine::WaitUntil{[since] { return LobbyIdle() || engine::Time::realtimeSinceStartup() - since > kLobbyIdlePatience; }};
    // The wait ends for either of two reasons, so idleness is tested again. A lobby that is still
    // covered only brings a warning.
    if (!LobbyIdle()) {
      engine::Debug::LogWarning("freekick: the lobby is not idle after " + std::to_string(static_cast<int32_t>(kLobbyIdlePatience)) +
                                " s (" + LobbyCover() + "); the snapshot tour goes on over it");
    }
    co_await engine::WaitForSecondsRealtime{1.5f};
    // Takes away an acquisition feedback that may still stand over the lobby, before the first
    // pictures.
    UIRoot::RemoveAcquisitionFeedback();
    co_await engine::WaitForSecondsRealtime{0.5f};

    UIMainPage* page = MainPage();
    // Null when the page or its start menu is missing. The layouts are then skipped, and so is the
    // career step, which gets the same pointer.
    UIStartPageMenu* menu = page != nullptr && page->startPageMenu ? page->startPageMenu->GetComponent<UIStartPageMenu>() : nullptr;
    if (menu != nullptr) {
      // Forces each configured layout in turn: leave the menu, switch on that layout's buttons,
      // build it, wait a second, take the picture. A layout called "A" would give MainPage-A.png,
      // so layout names need to be unique.
      for (const StartPageButtonsConfiguration& layout : menu->allButtonsConfigurations) {
        menu->ExitStartPageMenu();
        // Each layout's own buttons, whichever set the player's groups show.
        for (const auto& button : layout.buttons) {
          if (button) button->gameObject()->SetActive(true);
        }
        menu->GenerateButtonsWithConfiguration(&layout, {});
        co_await engine::WaitForSecondsRealtime{1.0f};
        const std::string file = (self->folder / ("MainPage-" + layout.name + ".png")).string();
        engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of the layout " + layout.name + ": " + file] { engine::Debug::Log(line); });
      }
      // Leaves the last forced layout and has the menu enter afresh, so the later steps do not run
      // on a menu that was set up for a picture.
      menu->ExitStartPageMenu();
      menu->EnterStartPageMenu();
    }

    UIRoot::ShowMainMorePopup();
    co_await engine::WaitForSecondsRealtime{1.5f};
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIMainMorePopup>(true);
    co_await engine::WaitForSecondsRealtime{1.0f};

    if (page != nullptr) page->GoToPageInternal("UIModeSelectionPage");
    co_await engine::WaitForSecondsRealtime{1.5f};
    // The free kicks' tiers, as the mode page's entry opens them.
    UITiersPage::ShowForMode(2);
    co_await engine::WaitForSecondsRealtime{2.0f};
    UIManager::GoToPage("MainPage");
    co_await engine::WaitForSecondsRealtime{1.5f};
    // The challenge page, for the first friend of the list; a guest has none,
    // so the picture gets a sample friend.
    {
      protocol::friend_info challenged;
      // The list may be absent as well as empty; both lead to the sample friend.
      if (const auto& friends = PlayWithFriendsManager::Instance().GetFriendsList(); friends && !friends->empty()) {
        challenged = friends->front();
      } else {
        challenged.set_user_id("sample-friend");
        challenged.set_display_name("Friend");
        challenged.set_level(10);
        challenged.set_total_winnings(0);
        challenged.set_country_code("GB");
      }
      UIChallengeTiersPage::ShowForFriend(challenged, "");
    }
    co_await engine::WaitForSecondsRealtime{2.0f};
    UIManager::GoToPage("MainPage");
    co_await engine::WaitForSecondsRealtime{1.5f};

    // The lobby's popups, one after the other, and the customise hub.
    co_await ShowPopups();
    // The kits, balls and emotes steps below are all run from the hub, so it has to be open and
    // settled first.
    UIManager::GoToPage("HubPage");
    co_await engine::WaitForSecondsRealtime{2.0f};
    co_await ShowCustomizePage(self);
    co_await ShowBallsPanels(self->folder);
    co_await ShowEmotesPage(self);
    // The weekly boards, once the server's answer is in.
    UIRoot::ShowLeaderboard();
    co_await engine::WaitForSecondsRealtime{3.0f};
    UIManager::GoToPage("MainPage");
    co_await engine::WaitForSecondsRealtime{1.5f};
    co_await ShowFriendsAndProfile();
    co_await ShowCareer(self, menu);
    co_await ShowShop(self);
    co_await ShowCupRewardPageForItsPicture();
    co_await ShowClubPages(self->folder);
    co_await ShowSeasonPages();
    auto luckyShot = ShowLuckyShotPages(self->folder);
    co_await std::move(luckyShot);
    // Adds a page of its own to the page manager and writes to the debug log, and it comes after
    // all the other screens.
    co_await ShowDeveloperPages(self);
    // Whoever polls LobbySnapshotTourDone sees true from here on, so any step added to the tour
    // belongs above this line.
    self->done = true;
    engine::Debug::Log("freekick: the lobby's snapshot tour is done");
  }
};

namespace {

// The static is made on first use, so it does not depend on the order in which files are
// initialised. It does not keep the tour alive: once the component is destroyed, the reference
// yields null.
engine::Ref<LobbySnapshotTour>& Slot() {
  static engine::Ref<LobbySnapshotTour> tour;
  return tour;
}

}  // namespace

// Meant to be called once per run. Another call would start a second tour over the same pages, and
// the done query would then follow the newer one.
void StartLobbySnapshotTour(const std::string& folder) {
  engine::GameObject* go = engine::GameObject::Create("LobbySnapshotTour");
  // The object has to survive scene changes, because its component runs the coroutine and the tour
  // would end with it.
  engine::SceneManager::DontDestroyOnLoad(go);
  LobbySnapshotTour* tour = go->AddComponent<LobbySnapshotTour>();
  tour->folder = folder;
  Slot() = tour;
}

// False before the start and while the tour runs. It is false again if the tour's object is
// destroyed, even after a finished run, because the flag lives in the component.
bool LobbySnapshotTourDone() {
  const LobbySnapshotTour* tour = Slot().get();
  return tour != nullptr && tour->done;
}

}  // namespace freekick::app

// Stands outside the namespaces, so both the type and its base are written with their full names.
ENGINE_REGISTER_TYPE(freekick::app::LobbySnapshotTour, engine::Component);
