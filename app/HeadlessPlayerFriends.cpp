// The headless player's look at its friends once the lobby is handed back (a
// player signed in through the social network): from the main page it opens
// the friends page by the user panel's friends button (the footer's, while
// clubs are locked), goes to the challenge tab, sends a gift from the row of
// the first friend who can take one and has nothing waiting in the inbox (a
// friend's request would ask for the same gift), then opens the inbox, collects
// everything by its accept-all button and goes home. Each wait is bounded, so a
// missing page never holds it.
#include "app/HeadlessPlayer.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "lobby/FooterManager.h"
#include "lobby/UIUserPanelFriendOrGift.h"
#include "persistence/PlayerData.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendsListAdapter.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/UIFriendItem.h"
#include "social/pages/UIPlayWithFriendsInboxSection.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/ButtonStateSwapper.h"

namespace freekick::app {

namespace {

constexpr float kFriendsPatience = 20.0f;
// The rows and the inbox fill over a few frames.
constexpr float kFriendsSettle = 1.5f;
constexpr float kHomePatience = 5.0f;

UIPlayWithFriendsPage* ShownFriendsPage() {
  if (UIManager::ActivePageName() != "PlayWithFriendsPage") return nullptr;
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->PlayWithFriendsPage.get() : nullptr;
  UIPlayWithFriendsPage* page = go != nullptr ? go->GetComponent<UIPlayWithFriendsPage>() : nullptr;
  return page != nullptr && page->IsShown() ? page : nullptr;
}

uint64_t Coins() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.softCurrency : 0;
}

}  // namespace

bool HeadlessPlayer::VisitFriends() {
  enum : int32_t { kOpen, kPlayTab, kPickFriend, kSending, kOpenInbox, kCollect, kCollecting, kHome, kLeaving, kDone = kFriendsDone };
  if (friendsVisit_ >= kDone) return false;
  if (ReleaseHeldTap()) return true;
  RoreviVozer* gifts = RoreviVozer::Instance();
  if (friendsVisit_ == kOpen) {
    UIManager* pages = UIManager::Instance();
    if (UIManager::ActivePageName() != "MainPage" || (pages != nullptr && pages->FrontPopup() != nullptr) ||
        !UIRoot::InputsEnabled() || PlayWithFriendsManager::Instance().IsFriendsRequesting || gifts == nullptr)
      return false;
  }
  friendsWait_ += engine::Time::unscaledDeltaTime();
  if (friendsWait_ > kFriendsPatience) {
    GiveUp("friends", "friends: given up at step " + std::to_string(friendsVisit_));
    if (UIPlayWithFriendsPage* page = ShownFriendsPage()) page->Signal_OnHomeRelease();
    friendsVisit_ = kDone;
    return false;
  }
  UIPlayWithFriendsPage* page = ShownFriendsPage();
  const auto next = [this](int32_t step) {
    friendsVisit_ = step;
    friendsWait_ = 0;
  };
  switch (friendsVisit_) {
    case kOpen: {
      // With clubs open the footer's button leads to them, and the friends sit on the user panel.
      for (UIUserPanelFriendOrGift* slot : engine::FindObjectsOfType<UIUserPanelFriendOrGift>()) {
        engine::GameObject* holder = slot->friendsHolder.get();
        if (holder == nullptr || !holder->activeInHierarchy()) continue;
        if (TapObject(holder, "the friends button on the user panel")) next(kPlayTab);
        return true;
      }
      if (!FooterManager::ClubsUnlocked() &&
          TapObject(engine::GameObject::Find("Footer/BtnFriend"), "the friends button on the footer"))
        next(kPlayTab);
      return true;
    }
    case kPlayTab:
      if (page == nullptr || !UIRoot::InputsEnabled()) return true;
      if (page->currentSection == UIPlayWithFriendsPage::Sections::playSection) {
        next(kPickFriend);
        return true;
      }
      // Waiting gifts open the page on its inbox.
      if (!playTabTapped_ && page->btPlayTab) playTabTapped_ = TapObject(page->btPlayTab->gameObject(), "the challenge tab");
      return true;
    case kPickFriend: {
      if (page == nullptr || !page->scrollerFilled || page->fillingScroller || friendsWait_ < kFriendsSettle ||
          !page->friendsList)
        return true;
      for (UIFriendItem* row : page->friendsList->VisibleRows()) {
        const FriendsData::UIFriendData& data = row->GetUIFriendData();
        if (!data.friendInfo || data.friendInfo->user_id().empty()) continue;
        const std::string& id = data.friendInfo->user_id();
        if (!gifts->CanSendGiftToUser(id) || gifts->UserIsContainedInAnyGiftsCollection(id)) continue;
        engine::ui::Button* gift = row->giftButtonGo.get();
        if (gift == nullptr || !TapObject(gift->gameObject(), "the gift button of " + data.friendInfo->display_name())) continue;
        giftFriendId_ = id;
        giftFriendName_ = data.friendInfo->display_name();
        giftFlowSeen_ = false;
        next(kSending);
        return true;
      }
      GiveUp("gift", "friends: no friend to send a gift to");
      next(kOpenInbox);
      return true;
    }
    case kSending:
      if (gifts->FlowIsInProgress()) giftFlowSeen_ = true;
      if (!giftFlowSeen_ || gifts->FlowIsInProgress()) return true;
      if (gifts->CanSendGiftToUser(giftFriendId_))
        GiveUp("gift", "friends: the gift to " + giftFriendName_ + " did not go");
      else
        Record("gift sent to " + giftFriendName_);
      next(kOpenInbox);
      return true;
    case kOpenInbox:
      if (page == nullptr || !page->btInboxTab || !UIRoot::InputsEnabled()) return true;
      if (TapObject(page->btInboxTab->gameObject(), "the inbox tab")) next(kCollect);
      return true;
    case kCollect: {
      UIPlayWithFriendsInboxSection* inbox = page != nullptr ? page->inboxSection.get() : nullptr;
      if (inbox == nullptr || !inbox->gameObject()->activeInHierarchy() || friendsWait_ < kFriendsSettle) return true;
      if (inbox->scrollerEntries.empty()) {
        Record("gifts collected: none waiting");
        next(kHome);
        return true;
      }
      giftCoinsBefore_ = Coins();
      giftsWaiting_ = static_cast<int32_t>(inbox->scrollerEntries.size());
      if (TapObject(inbox->btAcceptAllGo.get(), "accept all in the inbox")) {
        giftFlowSeen_ = false;
        next(kCollecting);
      }
      return true;
    }
    case kCollecting: {
      if (gifts->FlowIsInProgress()) giftFlowSeen_ = true;
      UIPlayWithFriendsInboxSection* inbox = page != nullptr ? page->inboxSection.get() : nullptr;
      if (!giftFlowSeen_ || gifts->FlowIsInProgress() || (inbox != nullptr && inbox->SequenceRunning())) return true;
      const int64_t coins = static_cast<int64_t>(Coins()) - static_cast<int64_t>(giftCoinsBefore_);
      Record("gifts collected: " + std::to_string(coins) + " coins from " + std::to_string(giftsWaiting_) +
             (giftsWaiting_ == 1 ? " entry" : " entries") + " of the inbox");
      next(kHome);
      return true;
    }
    case kHome:
      if (page == nullptr || friendsWait_ < kFriendsSettle) return true;
      if (UIRoot::InputsEnabled() && TapObject(engine::GameObject::Find("Footer/BtnMain"), "home on the footer")) {
        next(kLeaving);
      } else if (friendsWait_ > kHomePatience) {
        // Covered (a proposal after the inbox emptied), or the footer went: the page's own home.
        Record("friends: home by the page's own button");
        page->Signal_OnHomeRelease();
        next(kLeaving);
      }
      return true;
    default:
      if (UIManager::ActivePageName() != "MainPage") return true;
      Record("friends: left");
      friendsVisit_ = kDone;
      return false;
  }
}

}  // namespace freekick::app
