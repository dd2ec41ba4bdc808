/*
 * Turns the button signals of the gifts tab into actions. Sending and asking open the same gifts
 * panel in one of two modes, while inviting goes through a hook that the friends page owns. The
 * section keeps no state of its own.
 */
#include "social/pages/UIPlayWithFriendsSendSection.h"

#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/panels/UISendGiftsPanel.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIPlayWithFriendsSendSection, engine::MonoBehaviour);

namespace {

// Setup runs right after Show, on the panel Show returned. With no manager, or no panel from it,
// the click does nothing.
void ShowSendGifts(bool requesting) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UISendGiftsPanel* panel = dynamic != nullptr ? dynamic->Show<UISendGiftsPanel>() : nullptr) panel->Setup(requesting);
}

}  // namespace

const engine::MessageTable& UIPlayWithFriendsSendSection::Messages() const {
  using S = UIPlayWithFriendsSendSection;
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnSendClick", &S::Signal_OnSendClick),
                                           engine::Message("Signal_OnRequestClick", &S::Signal_OnRequestClick),
                                           engine::Message("Signal_OnInviteClick", &S::Signal_OnInviteClick)});
  return table;
}

void UIPlayWithFriendsSendSection::Signal_OnSendClick() { ShowSendGifts(false); }
void UIPlayWithFriendsSendSection::Signal_OnRequestClick() { ShowSendGifts(true); }
void UIPlayWithFriendsSendSection::Signal_OnInviteClick() {
  // With the hook unset, the click does nothing.
  if (UIPlayWithFriendsPage::hooks().inviteFriends) UIPlayWithFriendsPage::hooks().inviteFriends();
}
