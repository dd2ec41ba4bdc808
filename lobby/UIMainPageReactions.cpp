// The main page's answers to what happens around it: the connection coming
// and going, big panels covering it, a change of language, profile updates.

#include <string>

#include "config/ConfigurationManager.h"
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
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->DisableElementsForFPS();
  SetCoveredElementsActive(false);
}

void UIMainPage::ReEnableElementsForFPS(bool forced) {
  if (forced) {
    disableElementsCounter = 0;
  } else if (--disableElementsCounter > 0) {
    // Another panel still covers the page.
    UIRoot::RemoveContinuePlayPanel();
    return;
  }
  SetCoveredElementsActive(true);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    background->ReEnableElementsForFPS();
    HideBackgroundLogo(background);
  }
  // A close without an earlier appearance never leaves the count below 0.
  disableElementsCounter = 0;
  UIRoot::RemoveContinuePlayPanel();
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
  if (UITimedBagsBar* bar = timedBagsBar.get()) bar->SetupTimedBagItems(true);
}

void UIMainPage::OnPlayerDataReceived() {
  if (const PlayerData* player = PlayerData::Instance()) CheckPlayerLevelChanges(player->userData.level());
}
