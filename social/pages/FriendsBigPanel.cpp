/*
 * Holds the behaviour two panels share as free functions without state of their own: the popup
 * count, the flags, the search text and the saved cache limit belong to the calling panel and are
 * passed in by reference. A panel calls BeginShowing first, then BeginClose when it starts to
 * leave and Gone once it is off; the flag set by BeginClose and the limit saved by BeginShowing
 * are what Gone works from. The row functions read the friends manager and the configuration anew
 * on each call.
 */
#include "social/pages/FriendsBigPanel.h"

#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/InputField.h"
#include "platform/Regex.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UIFriendItem.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "downloads/SpriteCacheManager.h"
#include "ui/shell/ActivePageMessage.h"

namespace FriendsBigPanel {

void SetShown(const Objects& objects, bool shown) {
  for (const auto& go : objects)
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void ShopPopupAppeared(int32_t& covering, const Objects& heavy) {
  ++covering;
  SetShown(heavy, false);
}

void ShopPopupLeaving(int32_t& covering, const Objects& heavy) {
  // With two popups up, the first to leave takes the count from 2 to 1 and the parts stay hidden;
  // the second takes it to 0 and shows them. A leave without a matching appearance would give -1,
  // so the count is put back to 0, or the next popup would be counted as 0.
  --covering;
  if (covering <= 0) {
    covering = 0;
    SetShown(heavy, true);
  }
}

void BeginClose(bool& startRemoveMsgSent, bool& exiting, engine::Animator* anim) {
  UIDynamic::SendToActivePage("OnStartRemoveBigPanel");
  startRemoveMsgSent = true;
  exiting = true;
  if (anim != nullptr) anim->SetBool("entering", false);
}

void Gone(bool& startRemoveMsgSent, int32_t spriteCacheSize) {
  UIManager* pages = UIManager::Instance();
  if (pages != nullptr && pages->ActivePage() != nullptr) {
    // A panel switched off without BeginClose has not announced its leaving yet, so that message
    // goes out first and the page gets both in the usual order. With no active page nothing is
    // sent and the flag stays as it was.
    if (!startRemoveMsgSent) UIDynamic::SendToActivePage("OnStartRemoveBigPanel");
    startRemoveMsgSent = true;
    UIDynamic::SendToActivePage("OnBigPanelRemoved");
  }
  if (SpriteCacheManager* cache = SpriteCacheManager::Instance())
    cache->SetCacheSize(SpriteCacheManager::TEMPORARY_CATEGORY, spriteCacheSize);
}

void BeginShowing(std::string& search, engine::ui::InputField* field, std::shared_ptr<platform::Regex>& pattern,
                  int32_t& spriteCacheSize) {
  search.clear();
  if (field != nullptr) {
    field->SetTextWithoutNotify("");
    const ConfigurationManager* config = ConfigurationManager::Instance();
    pattern = config != nullptr ? config->GetGeneralRegex("regexNameFriendSearch", "") : nullptr;
    // The validator holds its own shared pointer, so the pattern it checks with stays alive even
    // after the caller's pattern is replaced or dropped.
    std::shared_ptr<platform::Regex> kept = pattern;
    field->onValidateInput = [kept](char32_t c) { return UIPlayWithFriendsPage::CharacterAllowed(kept.get(), c); };
  }
  if (const SpriteCacheManager* cache = SpriteCacheManager::Instance())
    spriteCacheSize = cache->GetCacheSize(SpriteCacheManager::TEMPORARY_CATEGORY);
}

std::vector<FriendsData::UIFriendData> ListEntries(const std::string& search, bool byRecentlyOnline, int32_t spriteCacheSize) {
  using Page = UIPlayWithFriendsPage;
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // A friends list that has not arrived is treated as an empty one, so contacts can still be
  // listed.
  const std::vector<protocol::friend_info> sorted = Page::SortFriends(
      friends.GetFriendsList().value_or(std::vector<protocol::friend_info>{}), byRecentlyOnline,
      [&friends](const protocol::friend_info& f) { return friends.GetSortIdxForRecentlyOnlineSorting(f); });
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::vector<int32_t> intervals = config != nullptr ? config->GetFacebookInviteSpamRepeatIntervals() : std::vector<int32_t>{};
  std::vector<FriendsData::UIFriendData> entries =
      Page::BuildEntries(sorted, Page::SortInvitables(friends.GetInvitableList()), search, intervals);
  // Sized by the sorted friends, not by the filtered entries, so typing a search does not change
  // the size asked for.
  Page::ResizeSpriteCache(static_cast<int32_t>(sorted.size()), spriteCacheSize);
  return entries;
}

void RedrawInviteMoreRows(const std::vector<UIFriendItem*>& rows) {
  for (UIFriendItem* row : rows) {
    // A copy, so Setup is not handed a reference into the very row it is filling.
    const FriendsData::UIFriendData data = row->GetUIFriendData();
    if (data.isFbSpamInvite) row->Setup(data);
  }
}

void RedrawContactRows(const std::vector<UIFriendItem*>& rows) {
  for (UIFriendItem* row : rows) {
    const FriendsData::UIFriendData data = row->GetUIFriendData();
    if (data.facebookUser) row->Setup(data);
  }
}

std::vector<std::string> StartInviteCooldowns() {
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t seconds = config != nullptr ? config->GetGeneralParameter("inviteFriendCooldown", 10080) : 10080;
  // Taken once before the loop, so the contacts invited together share one end time.
  const platform::DateTime end = friends.LocalNow().AddSeconds(seconds);
  // The manager's own record of whom it invited, filed by id as the rows look them up.
  std::vector<std::string> invited = friends.GetFbIdsSpamInviteSent();
  // An invited id that is no longer among the invitable contacts gets no cooldown, yet it stays in
  // the returned list.
  for (const std::string& id : invited)
    for (const PlayWithFriendsManager::InvitableFriend& contact : friends.GetInvitableList())
      if (contact.id == id) friends.SetFriendCooldown(contact.id, end);
  return invited;
}

}  // namespace FriendsBigPanel
