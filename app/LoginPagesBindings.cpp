#include "app/LoginPagesBindings.h"

#include "app/Subsystems.h"
#include "login/LoginScreenContent.h"
#include "login/UILoginPage.h"
#include "ui/UINetworkError.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

void BindLoginPages(UnwiredList& /*waiting*/) {
  // Practise offline: the login page's own offline button when it is the
  // page shown, else the same set-up straight to the main page.
  UINetworkError::practiceOffline = [] {
    UILoginPage* page = UILoginPage::Instance();
    if (page != nullptr && UIManager::ActivePageName() == "LoginPage") {
      page->OnBtOfflineRelease();
      return;
    }
    UILoginPage::SetUpOfflinePlay();
    UIManager::GoToPage("MainPage");
  };
}

}  // namespace freekick::app
