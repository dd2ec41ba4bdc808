#pragma once
// What the club pages reach above the features (the lobby's footer, the
// soft tutorial, the legacy page manager) and in club pages not built yet
// (the information panel, the chat tab): bound by the composition root,
// each does nothing while unbound.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
namespace RYClubs {
class ClubInfo;
}
class UITab;

struct ClubPagesHooks {
  // The footer bar lent to the page in its clubs status, and given back.
  std::function<void(engine::GameObject* page)> setupFooter;
  std::function<void()> hideFooter;
  // A soft tutorial runs: the page's showing moves it on by one step.
  std::function<bool()> softTutorialInProgress;
  std::function<void()> softTutorialNextStep;
  // The legacy page manager: its active page's name (empty for none), going to
  // a page, pushing a legacy popup, and a message to its active page.
  std::function<std::string()> activeLegacyPage;
  std::function<std::string()> frontLegacyPopup;
  std::function<void(const std::string& page)> goToPage;
  std::function<void(const std::string& popup)> pushPopup;
  std::function<void(const std::string& message)> messageActivePage;
  // The social-network sign-in, the "user_friends" permission and the invite-to-log-in panel.
  std::function<bool()> signedInWithSocialNetwork;
  std::function<bool()> hasFriendsPermission;
  std::function<void()> requestFriendsPermission;
  std::function<void()> showSocialLoginInvite;
  std::function<void()> setShopOpenedFromFooter;
  // Analytics of the club visit.
  std::function<void()> visitComeBack;
  std::function<void(const std::string& section)> visitEnter;
  std::function<void(const std::string& endPoint)> visitExit;
  // The club information panel for a club that is not the player's.
  std::function<void(const RYClubs::ClubInfo& club, const std::string& regionId)> showClubInfo;

  // The career map under a club panel takes no touches while it shows.
  std::function<void(bool takesTouches)> careerMapTakesTouches;
  // The footer's club logo after the club was edited.
  std::function<void()> refreshFooterClubLogo;
  // The league prize popups: the claim's answer (a prize of 0 shows last
  // week's results) and the prize shares of the player's club.
  std::function<void(int32_t prize, int32_t prizeType, int32_t rank, int32_t division)> showLeaguePrizes;
  std::function<void(const RYClubs::ClubInfo& club)> showPrizeInfo;

  // The invitations popup's sign-in offer: its analytics click and the
  // social-network sign-in (false when the connection is down).
  std::function<void(const std::string& type)> incentivePopupClick;
  std::function<bool()> startSocialSignIn;

  // The chat tab: made by the chat area on the page's chat tab object (an empty
  // tab until then), with its sticker section and input focus.
  std::function<UITab*(engine::GameObject& chatTabObject)> makeChatTab;
  std::function<bool(UITab& chatTab)> chatStickerSectionOpen;
  std::function<void(UITab& chatTab)> chatDropInputFocus;
  // The club chat's unread messages: the count, whether the history has
  // loaded, the badge's text for a count, and resetting the count.
  std::function<bool()> chatEnabled;
  std::function<bool()> chatAvailable;
  std::function<int32_t()> unreadChatMessages;
  std::function<bool()> chatHistoryLoaded;
  std::function<std::string(int32_t count)> unreadChatMessageText;
  std::function<void(int32_t count)> setUnreadMessageCount;

  static ClubPagesHooks& Get();
};
