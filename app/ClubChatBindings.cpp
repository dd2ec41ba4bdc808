// The club chat's connection decisions bound to the player's test groups.
// The chat server's transport and the game server's HTTP scheme are not
// kept yet: without a transport the chat connects nowhere.

#include <string>
#include <vector>

#include "app/OnlineMatchBindings.h"
#include "app/Subsystems.h"
#include "clubs/CorvellClubChatManager.h"
#include "config/ReroraABTests.h"

namespace freekick::app {

void BindClubChat(UnwiredList& waiting) {
  CorvellClubChatManager::Hooks& chat = CorvellClubChatManager::hooks();
  chat.chatEnabled = [] {
    const ReroraABTests* tests = ReroraABTests::Instance();
    return tests != nullptr && tests->IsInGroupsForAbTest(CorvellClubChatManager::CHAT_AB_TEST, {"A"});
  };
  waiting.Hook("CorvellClubChatManager::Hooks::protocolHeader",
               Needs(by::kClubs, "the game server's HTTP side channel scheme (\"wss\" until then)"));
  waiting.Hook("CorvellClubChatManager::Hooks::makeConnection", Needs(by::kClubs, "WSChatConnection"));
  waiting.StandIn("CorvellClubChatManager: connecting and dropping only",
                  Needs(by::kClubs, "WSChatConnection, the chat room's history, lines, pings and stickers"));
}

}  // namespace freekick::app
