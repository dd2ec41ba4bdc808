/*
 * Shows the outcome of a deletion request in one popup with three variants. Setup picks the title,
 * the text and whether the button holder is visible, and the buttons then go to the account
 * deletion service. The days left are computed when Setup runs and do not count down while the
 * popup stays open.
 */
#include "login/UIDeleteAccountResponsePopup.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "login/ReroraAccountDeletion.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

void UIDeleteAccountResponsePopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("titleText", titleText);
  v.Field("contentText", contentText);
  v.Field("buttonsHolder", buttonsHolder);
}

const engine::MessageTable& UIDeleteAccountResponsePopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnReadMore", &UIDeleteAccountResponsePopup::Signal_OnReadMore),
       engine::Message("Signal_OnCancelDeletion", &UIDeleteAccountResponsePopup::Signal_OnCancelDeletion)});
  return table;
}

std::string UIDeleteAccountResponsePopup::GetContentText(const std::string& key) {
  const auto* deletion = Services::ReroraAccountDeletion::Instance();
  // Without a deletion service the remaining time is an empty span, so the text reads 0 days.
  const platform::TimeSpan left = deletion != nullptr ? deletion->DeletionRemainingTime() : platform::TimeSpan{};
  // A deadline already passed reads 0 days, never a negative count.
  const int32_t days = std::max(0, left.Days());
  return lobby::ReplacedAll(lobby::Localized(key), "$", std::to_string(days));
}

void UIDeleteAccountResponsePopup::Setup(DeleteAccountResponsePopupType type) {
  popupType = type;
  // Set on every call in both directions, so a popup that reported a cancellation gets its buttons
  // back when it is set up again for a scheduled deletion.
  if (buttonsHolder) buttonsHolder->SetActive(type != DeleteAccountResponsePopupType::DeletionCancelled);
  std::string title, content;
  switch (type) {
    case DeleteAccountResponsePopupType::DeletionRegisteredRequested:
      title = lobby::Localized(TITLE_LOCALISATION_ID_DELETE_REQUESTED);
      content = GetContentText(CONTENT_LOCALISATION_ID_DELETE_REQUESTED);
      break;
    case DeleteAccountResponsePopupType::DeletionAlreadyScheduled:
      title = lobby::Localized(TITLE_LOCALISATION_ID_DELETE_SCHEDULED);
      content = GetContentText(CONTENT_LOCALISATION_ID_DELETE_SCHEDULED);
      break;
    // Covers DeletionCancelled and any value outside the enum. This text names no days, so it
    // skips the "$" replacement.
    default:
      title = lobby::Localized(TITLE_LOCALISATION_ID_CANCELLED);
      content = lobby::Localized(CONTENT_LOCALISATION_ID_CANCELLED);
      break;
  }
  if (titleText) titleText->SetText(title);
  if (contentText) contentText->SetText(content);
}

void UIDeleteAccountResponsePopup::Signal_OnReadMore() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->OnReadMorePressed();
}

void UIDeleteAccountResponsePopup::Signal_OnCancelDeletion() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  // Hide picks the popup by type, so it runs before CancelDeletion; in the other order it would
  // also close a popup of this same type shown during that call.
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIDeleteAccountResponsePopup>(true);
  if (auto* deletion = Services::ReroraAccountDeletion::Instance()) deletion->CancelDeletion();
}

void UIDeleteAccountResponsePopup::Signal_OnButtonClose() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIDeleteAccountResponsePopup>(true);
}

ENGINE_REGISTER_TYPE(UIDeleteAccountResponsePopup, UIDynamic::UIDynamicPopup);
