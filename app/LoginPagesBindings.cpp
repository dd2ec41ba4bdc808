#include "app/LoginPagesBindings.h"

#include "app/Subsystems.h"
#include "login/LoginScreenContent.h"
#include "login/ReroraLoginFlow.h"
#include "login/UILoginPage.h"
#include "net/ServerConnectionServices.h"
#include "ui/UINetworkError.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

void BindLoginPages(UnwiredList& /*waiting*/) {
  // Practise offline: the login page's own offline button when it is the
  // page shown, else the same set-up straight to the main page.
  UINetworkError::practiceOffline = [] {
    // Offline there is no session state for a held login to wait for.
    ReroraLoginFlow::ClearLoginRequestForTheNextSessionState();
    UILoginPage* page = UILoginPage::Instance();
    if (page != nullptr && UIManager::ActivePageName() == "LoginPage") {
      page->OnBtOfflineRelease();
      return;
    }
    UILoginPage::SetUpOfflinePlay();
    if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
    // Announced like every page change: the menu background follows the page.
    net::ServerConnectionServices::OnChangingToPage("MainPage", false);
    UIManager::GoToPage("MainPage");
  };
}

}  // namespace freekick::app
