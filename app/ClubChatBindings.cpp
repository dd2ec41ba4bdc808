// The club chat bound to the player's test groups, the footer's club badge
// and the analytics of a sent sticker. The chat's websocket is its own
// (WSChatConnection); it trusts the CA the game server connection trusts.

#include <string>
#include <vector>

#include "app/OnlineMatchBindings.h"
#include "app/Subsystems.h"
#include "clubs/CorvellClubChatManager.h"
#include "config/ReroraABTests.h"
#include "lobby/FooterManager.h"

namespace freekick::app {

void BindClubChat(UnwiredList& waiting) {
  CorvellClubChatManager::Hooks& chat = CorvellClubChatManager::hooks();
  chat.chatEnabled = [] {
    const ReroraABTests* tests = ReroraABTests::Instance();
    return tests != nullptr && tests->IsInGroupsForAbTest(CorvellClubChatManager::CHAT_AB_TEST, {"A"});
  };
  chat.refreshFooterBadge = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RefreshClubBadge();
  };
  waiting.Hook("CorvellClubChatManager::Hooks::stickerSent",
               Needs(by::kAnalytics, "the \"chat_stickers\" event of a sent sticker"));
}

}  // namespace freekick::app
