// The main page's answers to what happens around it: the connection coming
// and going, big panels covering it, a change of language, profile updates.

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/CharacterCustomizationJsonData.h"
#include "config/records/OfficialKitRecords.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/OfficialKitsManager.h"
#include "economy/UICurrencyBar.h"
#include "customization/character/ObjPresenterManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "economy/shop/UIShopButton.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "lobby/FooterBar.h"
#include "lobby/UIOptionsPopup.h"
#include "lobby/SideBadgesHandler.h"
#include "lobby/UIUserPanel.h"
#include "seasonpass/UISeasonMainButton.h"
#include "ui/shell/UIDynamicManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "lobby/UIMainPage.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "lobby/FooterManager.h"
#include "lobby/UIStartPageMenu.h"
#include "persistence/PlayerData.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizedText.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIManager.h"

void UIMainPage::HideBackgroundLogo(UIBackgroundController* background) {
  // The lobby shows its own logo.
  if (background != nullptr && background->logoCanvasGroup) background->logoCanvasGroup->gameObject()->SetActive(false);
}

bool UIMainPage::Online() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->IsConnected() && !net::ServerConnectionServices::IsOfflineMode();
}

void UIMainPage::UpdateBtnsForConnectionState() {
  const bool online = Online();
  isOffline = !online;
  if (btConnectOffline) btConnectOffline->SetActive(!online);
  // The shop and the bag slots need the server: offline their ways in go.
  // The wheel keeps the plus buttons off while it has the bar.
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance(); bars != nullptr && bars->HasCurrencyBar()) {
    const UIRoot* root = UIRoot::Instance();
    const bool wheelUp = root != nullptr && root->wheelPanel && root->wheelPanel->activeSelf();
    if (!online) {
      bars->SetButtonActiveForBoth(false);
    } else if (!wheelUp) {
      bars->SetButtonActiveForBoth(true);
    }
  }
  if (UITimedBagsBar* bar = timedBagsBar.get(); bar != nullptr && bar->gameObject()->activeSelf() != online) {
    bar->gameObject()->SetActive(online);
  }
  if (mainPlayButton) {
    const std::string key = online ? "main_play_button" : "menu_practice";
    // Only a change re-localizes: an offline page repeats this every frame.
    if (mainPlayButton->localizationId != key) mainPlayButton->SetLocalizationId(key, false, true);
  }
  if (UIStartPageMenu* menu = startPageMenu ? startPageMenu->GetComponent<UIStartPageMenu>() : nullptr) {
    if (menu->isConnected != online) menu->InitGameModeButtons(online);
  }
  if (FooterManager* footer = FooterManager::Instance(); footer != nullptr && footer->Footer) {
    footer->Footer->UpdateBtnsForConnectionState(online);
  }
}

void UIMainPage::SetCoveredElementsActive(bool active) {
  if (startPageMenu) startPageMenu->SetActive(active);
  for (const auto& element : disactivablesElements) {
    if (element) element->SetActive(active);
  }
}

void UIMainPage::DisableElementsForFPS() {
  ++disableElementsCounter;
  if (UI3DManager* scenes = UI3DManager::Get()) scenes->HideScene(true);
  // The striker comes back facing front, whatever way the player had turned it.
  if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) presenter->ResetRotInstant();
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->DisableElementsForFPS();
  SetCoveredElementsActive(false);
}

std::string UIMainPage::MenuSceneName() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  const bool centered = tests != nullptr && tests->IsInGroupsForAbTest("new_main_page", {"A", "B"});
  const rerora::PlayerCustomizationDataManager* looks = rerora::PlayerCustomizationDataManager::Get();
  const CharacterFilterFlag gender = looks != nullptr ? looks->GetActiveGender() : CharacterFilterFlag::None;
  std::string set = engine::TypeRegistry::Instance().EnumName(gender);
  std::transform(set.begin(), set.end(), set.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return (centered ? "MainPageCentered_" : "MainPage_") + set;
}

void UIMainPage::ReEnableElementsForFPS(bool forced) {
  if (forced) {
    disableElementsCounter = 0;
  } else if (--disableElementsCounter > 0) {
    // Another panel still covers the page.
    UIRoot::RemoveContinuePlayPanel();
    SetupFooterOfficialkits();
    return;
  }
  SetCoveredElementsActive(true);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    background->ReEnableElementsForFPS();
    HideBackgroundLogo(background);
  }
  // The striker comes back in the player's looks; the scene a covering panel
  // or another page left is ended first. A page on its way out keeps it hidden.
  if (ReroraABTests::Instance() != nullptr && pageToGo.empty()) {
    if (UI3DManager* scenes = UI3DManager::Get()) scenes->ShowScene(MenuSceneName(), true, false);
  }
  // A close without an earlier appearance never leaves the count below 0.
  disableElementsCounter = 0;
  UIRoot::RemoveContinuePlayPanel();
  SetupFooterOfficialkits();
}

void UIMainPage::SetupFooterOfficialkits() {
  const OfficialKitsManager* kits = OfficialKitsManager::Get();
  const PlayerData* player = PlayerData::Instance();
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  // A new player's first session counts every kit as seen: none is news to them.
  const GameManager* controller = GameManager::Instance();
  if (controller != nullptr && controller->FirstSession && kits != nullptr && level <= 2 && prefs != nullptr) {
    const std::vector<int32_t> ids = kits->GetOfficialKitsIds();
    prefs->SetNewOfficialKitsIdsShown(&ids);
  }
  if (level < 3 || !TutorialManager::GetStateDone("OpenTimedBagsTutorial") || kits == nullptr || prefs == nullptr) return;
  for (const int32_t id : kits->GetOfficialKitsIds()) {
    const std::shared_ptr<OfficialKitDescription> kit = kits->GetKitById(id);
    if (kit == nullptr || !kit->canBeNew || !prefs->IsOfficialKitNew(id)) continue;
    if (id > 0) {
      if (UIPromoSmallBadgeStateManager* badges = UIPromoSmallBadgeStateManager::Instance()) badges->OnNewKitReceived(id);
    }
    return;
  }
}

namespace {

// The one shared bar: a panel that took it already keeps it.
void HideCoinsBarUnder(const engine::ui::RectTransform* placeholder) {
  CurrencyBarManager* bars = CurrencyBarManager::Instance();
  UICurrencyBar* bar = bars != nullptr ? bars->CurrencyBar() : nullptr;
  if (bar != nullptr && placeholder != nullptr && bar->transform()->parent() == placeholder->transform()) {
    bars->HideCurrencyBar();
  }
}

void SetupFooterShopButton() {
  FooterManager* footer = FooterManager::Instance();
  FooterBar* bar = footer != nullptr ? footer->Footer.get() : nullptr;
  UIShopButton* shop = bar != nullptr && bar->BtnShop ? bar->BtnShop->GetComponent<UIShopButton>() : nullptr;
  if (shop != nullptr) shop->Setup();
}

UIOptionsPopup* OptionsUnderTheCredits() {
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr || pages->FrontPopup() == nullptr) return nullptr;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr ? dynamic->GetElement<UIOptionsPopup>() : nullptr;
}

// The skills panel can stand over this page (the upgrade notice opens it):
// the shop it opens reports to the page, and the panel must hear it too.
void TellTheSkillsPanel(const char* message) {
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr ? root->skillsPanel.get() : nullptr;
  if (panel != nullptr && panel->activeInHierarchy()) {
    panel->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
  }
}

}  // namespace

void UIMainPage::OnShopPopupAppearing() {
  HideCoinsBarUnder(currencyBarPlaceholder.get());
  TellTheSkillsPanel("OnShopPopupAppearing");
}

void UIMainPage::OnShopPopupAppeared() {
  DisableElementsForFPS();
  TellTheSkillsPanel("OnShopPopupAppeared");
}

void UIMainPage::OnStartRemoveShopPopup() {
  ReEnableElementsForFPS(false);
  TellTheSkillsPanel("OnStartRemoveShopPopup");
}

void UIMainPage::OnShopPopupRemoved() {
  ShowCurrencyBar();
  SetupFooterShopButton();
  if (UIStartPageMenu* menu = startPageMenu ? startPageMenu->GetComponent<UIStartPageMenu>() : nullptr) {
    menu->UpdateMinigamesBadge();
  }
  // Last, so that the panel takes the coins bar back under its own place.
  TellTheSkillsPanel("OnShopPopupRemoved");
}

void UIMainPage::OnWheelPanelRemoved() { ShowCurrencyBar(); }

void UIMainPage::OnMinigamesPanelAppearing() { HideCoinsBarUnder(currencyBarPlaceholder.get()); }

void UIMainPage::OnMinigamesPanelRemoved() { ShowCurrencyBar(); }

void UIMainPage::OnCreditsPanelAppeared() {
  if (UIOptionsPopup* options = OptionsUnderTheCredits()) options->DisableElementsForFPS();
}

void UIMainPage::OnStartRemoveCreditsPanel() {
  if (UIOptionsPopup* options = OptionsUnderTheCredits()) options->ReEnableElementsForFPS();
}

void UIMainPage::UpdateBagBadges() {
  SetupFooterShopButton();
  if (UIStartPageMenu* menu = startPageMenu ? startPageMenu->GetComponent<UIStartPageMenu>() : nullptr) {
    menu->UpdateMinigamesBadge();
  }
}

void UIMainPage::OnLeaderboardPopupAppeared() {
  if (UI3DManager* scenes = UI3DManager::Get()) scenes->HideScene(true);
}

void UIMainPage::OnChangingPanelOnPage() {
  // The counter stays: the panel that changes reports its own close.
  SetCoveredElementsActive(false);
}

void UIMainPage::OnChangeLanguage() {
  if (tfConnectBtnLabel) tfConnectBtnLabel->SetLocalizationId("options_connect", false, true);
  if (mainPlayButton) mainPlayButton->Localize();
  if (UIStartPageMenu* menu = startPageMenu ? startPageMenu->GetComponent<UIStartPageMenu>() : nullptr) {
    menu->InitGameModeButtons();
  }
  if (FooterManager* footer = FooterManager::Instance()) footer->SetupLanguage();
  if (UIUserPanel* panel = userPanel.get()) panel->SetupUserPanel();
  if (UITimedBagsBar* bar = timedBagsBar.get()) bar->SetupTimedBagItems(true);
  SetupFooterShopButton();
  if (UIPromoSmallBadgeStateManager* badges = UIPromoSmallBadgeStateManager::Instance()) badges->OnChangeLanguage();
  if (const SideBadgesHandler* top = topBadgesHandler.get()) {
    if (top->IsBadgePresent("se_badge")) ConfigureSpecialEventBadge(false);
    if (top->IsBadgePresent("tricks_badge")) ConfigureTrickshotBadge();
  }
  // Set up for the season first, then its texts in the new language.
  if (UISeasonMainButton* season = seasonPassButtonInstance.get()) {
    ConfigureSeasonPassButton();
    season->OnChangeLanguage();
  }
}

void UIMainPage::OnPlayerDataReceived() {
  if (UIUserPanel* panel = userPanel.get()) panel->SetupUserPanel();
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
    if (UICurrencyBar* bar = bars->CurrencyBar()) bar->UpdateInterface();
  }
  if (const PlayerData* player = PlayerData::Instance()) CheckPlayerLevelChanges(player->userData.level());
}

void UIMainPage::OnPlayerAvatarReceived() {
  if (UIUserPanel* panel = userPanel.get()) panel->SetupAvatar();
}

void UIMainPage::UpdateInterface() {
  if (UIUserPanel* panel = userPanel.get()) panel->SetupUserPanel();
}

void UIMainPage::Instance_OnAchievementLeveledUp(const AchievementEventArgs& /*args*/) {
  if (gameObject()->activeInHierarchy()) UpdateInterface();
}

void UIMainPage::UpdateSounds() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayOffgameMusic();
}
