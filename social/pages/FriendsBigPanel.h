#pragma once
// What the friends page and the lobby's friends panel do alike as big panels
// over the lobby: heavy parts hidden while shop popups cover them, the lobby
// told as they go, the search field's character filter, the invite and
// contact rows drawn again, and the cooldowns a random invitation starts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "social/friends/UIFriendData.h"

class UIFriendItem;
namespace platform { class Regex; }
namespace engine {
namespace ui { class InputField; }
class Animator;
class GameObject;
}  // namespace engine

namespace FriendsBigPanel {

using Objects = std::vector<engine::Ref<engine::GameObject>>;

void SetShown(const Objects& objects, bool shown);
// Shop popups over the panel are counted: the heavy parts come back when the last one goes.
void ShopPopupAppeared(int32_t& covering, const Objects& heavy);
void ShopPopupLeaving(int32_t& covering, const Objects& heavy);

// The close begins: the lobby hears it once, the animator plays the exit.
void BeginClose(bool& startRemoveMsgSent, bool& exiting, engine::Animator* anim);
// The panel went off: the lobby hears it was removed (and that it started going, if not yet
// told), and the temporary pictures' cache gets back the limit it had.
void Gone(bool& startRemoveMsgSent, int32_t spriteCacheSize);

// Shown again: the search starts empty, each typed character checked by the configured name
// pattern, and the temporary pictures' cache limit is kept for Gone (a long list grows it).
void BeginShowing(std::string& search, engine::ui::InputField* field, std::shared_ptr<platform::Regex>& pattern,
                  int32_t& spriteCacheSize);

// The list's rows: the friends sorted (the page also by its recently-online index), then the
// contacts, both filtered by `search`; the temporary pictures' cache is sized for the friends.
std::vector<FriendsData::UIFriendData> ListEntries(const std::string& search, bool byRecentlyOnline, int32_t spriteCacheSize);

// The invite-more rows, or the contacts' rows, among `rows` drawn again.
void RedrawInviteMoreRows(const std::vector<UIFriendItem*>& rows);
void RedrawContactRows(const std::vector<UIFriendItem*>& rows);

// A random invitation was answered: the contacts the manager invited wait out the configured
// cooldown. The ids it invited.
std::vector<std::string> StartInviteCooldowns();

}  // namespace FriendsBigPanel
