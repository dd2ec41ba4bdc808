/*
 * Fills the deletion popup's description when it is shown and passes its buttons on to the account
 * deletion service, which does the actual work. The engine reaches the handlers by name through
 * the message table.
 */
#include "login/UIDeleteAccountPopup.h"

#include "engine/FieldVisitor.h"
#include "ui/shell/UIDynamicManager.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "login/ReroraAccountDeletion.h"
#include "ui/UIRoot.h"

void UIDeleteAccountPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfDesc", tfDesc);
}

const engine::MessageTable& UIDeleteAccountPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnDeleteAccount", &UIDeleteAccountPopup::Signal_OnDeleteAccount),
       engine::Message("Signal_OnReadMore", &UIDeleteAccountPopup::Signal_OnReadMore)});
  return table;
}

std::string UIDeleteAccountPopup::GetContentText(const std::string& key) {
  return lobby::ReplacedAll(lobby::Localized(key), "$",
                         std::to_string(Services::ReroraAccountDeletion::DefaultDeadlineForDeletion()));
}

void UIDeleteAccountPopup::Show() {
  // Set before the base class shows the popup, so the text is ready when it appears; without a
  // text element the popup still opens.
  if (engine::ui::Text* text = tfDesc.get()) text->SetText(GetContentText("delete_account_description"));
  UIDynamic::UIDynamicPopup::Show();
}

void UIDeleteAccountPopup::Signal_OnDeleteAccount() {
  // Presses are dropped while input is invalid or disabled, so a deletion cannot be requested in
  // that time. Without a deletion service the press does nothing.
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->CommitDeletion();
}

void UIDeleteAccountPopup::Signal_OnReadMore() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->OnReadMorePressed();
}

void UIDeleteAccountPopup::Signal_OnButtonClose() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIDeleteAccountPopup>(true);
}

ENGINE_REGISTER_TYPE(UIDeleteAccountPopup, UIDynamic::UIDynamicPopup);
