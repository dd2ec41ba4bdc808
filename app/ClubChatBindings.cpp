// The club chat bound to the player's test groups and the footer's club
// badge. The chat's websocket is its own (WSChatConnection); it trusts the CA
// the game server connection trusts.

#include <string>
#include <vector>

#include "app/OnlineMatchBindings.h"
#include "app/Subsystems.h"
#include "clubs/CorvellClubChatManager.h"
#include "config/ReroraABTests.h"
#include "lobby/FooterManager.h"

namespace freekick::app {

void BindClubChat(UnwiredList& /*waiting*/) {
  CorvellClubChatManager::Hooks& chat = CorvellClubChatManager::hooks();
  chat.chatEnabled = [] {
    const ReroraABTests* tests = ReroraABTests::Instance();
    return tests != nullptr && tests->IsInGroupsForAbTest(CorvellClubChatManager::CHAT_AB_TEST, {"A"});
  };
  chat.refreshFooterBadge = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RefreshClubBadge();
  };
}

}  // namespace freekick::app
