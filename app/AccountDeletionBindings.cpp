/*
 * Connects the consent service's and main page's hooks to the account deletion object and passes
 * session states on to it. The instance is looked up at each call and skipped when null, so
 * binding can come before it exists.
 */
#include "app/AccountDeletionBindings.h"

#include "lobby/UIMainPage.h"
#include "login/ReroraAccountDeletion.h"
#include "services/ReroraConsents.h"

namespace freekick::app {

void BindAccountDeletion(UnwiredList&) {
  ReroraConsents::hooks().deletionStatusFetched = [] {
    if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->OnDeletionStatusFetched();
  };
  UIMainPage::hooks().showDeletionScheduledPopupOnConditions = [] {
    if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->ShowDeletionScheduledPopupOnConditions();
  };
}

void AccountDeletionOnSessionState() {
  if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->OnSessionStateReceived();
}

}  // namespace freekick::app
