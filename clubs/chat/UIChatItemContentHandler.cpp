/*
 * Writes the sender's name, picture and message into the widgets of one chat text, and collapses
 * the header when the sender repeats. The setters don't depend on each other, and they skip
 * widgets that aren't set. SetSenderPic also stores the user id that a later tap hands to
 * OpenProfile, so it has to run before a tap can open the right profile.
 */
#include "clubs/chat/UIChatItemContentHandler.h"

#include "clubs/CorvellClubManager.h"
#include "clubs/chat/UIAvatar.h"
#include "clubs/pages/ClubPageTexts.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIChatItemContentHandler, engine::Component);

namespace club_chat_views {

// A missing club manager and an id without a name both give an empty string, so both end in the
// unknown-user text.
std::string SenderName(const std::string& userId) {
  const CorvellClubManager* clubs = CorvellClubManager::Get();
  const std::string known = clubs != nullptr ? clubs->GetUserDisplayName(userId) : std::string();
  if (known.empty()) return clubs_pages::Text("clubs_unknown_user");
  return clubs_pages::Shown(known);
}

void OpenProfile(const std::string& userId) {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  UIRoot::ShowUserInfoPanelForUserId(userId, false, false);
}

}  // namespace club_chat_views

// Both states are written in full, so a call with false undoes an earlier call with true.
void UIChatItemContentHandler::SetIsSameSender(bool same) {
  if (arrow) arrow->SetActive(!same);
  if (headerHolder) headerHolder->SetActive(!same);
  if (avatar) avatar->gameObject()->SetActive(!same);
  if (engine::ui::VerticalLayoutGroup* group = layoutGroup.get()) {
    engine::ui::RectOffset padding = group->padding();
    // Only the top padding changes, 0 under the same sender and 10 otherwise; the other three
    // sides keep the values just read.
    padding.top = same ? SMALL_MARGIN : LARGE_MARGIN;
    group->SetPadding(padding);
  }
}

void UIChatItemContentHandler::SetSenderName(const std::string& userId) {
  if (name) name->SetText(club_chat_views::SenderName(userId));
}

void UIChatItemContentHandler::SetDescription(const std::string& text) {
  // What a member typed is shown as typed, tags included.
  if (description) description->SetText(clubs_pages::Shown(text));
}

void UIChatItemContentHandler::SetSenderPic(const std::string& userId) {
  // Kept even without an avatar widget, because the tap reads this id and not the avatar's.
  userID = userId;
  if (avatar) avatar->Setup(userId, false);
}

void UIChatItemContentHandler::Signal_OnPlayerRelease() { club_chat_views::OpenProfile(userID); }

void UIChatItemContentHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("name", name);
  v.Field("description", description);
  v.Field("avatar", avatar);
  v.Field("arrow", arrow);
  v.Field("headerHolder", headerHolder);
  v.Field("layoutGroup", layoutGroup);
}

const engine::MessageTable& UIChatItemContentHandler::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPlayerRelease", &UIChatItemContentHandler::Signal_OnPlayerRelease)});
  return table;
}
