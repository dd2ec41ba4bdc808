#pragma once
// The club feature's full-screen dynamic page: the tabs of a member (my
// club, chat, league) or of a player without a club (search, create), the
// footer bar in its clubs status, the currency bar, the unread chat badge,
// and its enter and exit animations. The page object lives on between
// showings and returns to the last tab of the player's group. The footer's
// clicks reach it through the footer operations below (the lobby's handler
// interface is above the features; the composition root forwards them).

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPage.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class ClubInfo;
}
class ButtonStateSwapper;
class UICustomBalloon;
class UIClubsSearchTab;
class UITab;

class UIClubPage : public UIDynamic::UIDynamicPage {
 public:
  enum class ClubTab : int32_t { MyClub = 0, Chat = 1, League = 2, Clubs = 3, Create = 4 };
  static const char* TabName(ClubTab tab);
  static constexpr const char* kLastMessageSeenKey = "ClubChatLastMessageIDSeen";
  static constexpr int32_t kFooterStatusClubs = 5;

  static inline bool NoEnterAnim = true;
  static int32_t pageEnterId();

  std::string pageToGo;
  engine::Ref<engine::GameObject> inAClub, notInAClub;
  engine::Ref<ButtonStateSwapper> btMyClubTab, btChatTab, btLeagueTab, btClubsTab, btCreateTab;
  engine::Ref<UITab> myClubTab, chatTab, leagueTab, clubsTab, createTab;
  engine::Ref<UIClubsSearchTab> searchTabObject;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<UICustomBalloon> chatBalloon;
  engine::Ref<engine::ui::Text> newMessagesCountText;
  engine::Ref<engine::ui::CanvasGroup> newMessagesCountCanvasGroup;
  engine::Ref<engine::ui::RectTransform> newMessagesCountRectTransform;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Animation> chatUnreadMessageBadgeAnim;
  bool canPlayEnterAnim = true;
  ClubTab currentTab = ClubTab::MyClub;
  bool exiting = false;
  bool startRemoveMsgSent = false;
  bool checkIfEnterFinished = false;

  static UIClubPage* Active();
  bool IsInClub() const;
  bool IsPageEnterAnimDone() const { return !checkIfEnterFinished; }
  bool CanClickFooterButton() const;
  UITab* TabFor(ClubTab tab) const;

  void Show() override;
  void OnInstantiate() override;
  void Hide(bool animate) override;
  void ManageBackButton() override;

  // The footer bar's operations.
  void FooterSetup();
  void FooterOnHide();
  void OnHomeClick() { if (CanClickFooterButton()) Signal_OnHomeRelease(); }
  void OnFriendClick() { if (CanClickFooterButton()) PlayWithFriendsClick(); }
  void OnCustomizeClick() { if (CanClickFooterButton()) Signal_OnCustomizeRelease(); }
  void OnShopClick();
  void OnLeaderboardClick() { if (CanClickFooterButton()) Signal_OnLeaderboardRelease(); }
  void OnClubsClick() {}

  void ShowTab(ClubTab newTab);
  void OnShow();
  void SetUnreadMessages();
  void UpdateUnreadMessagesAfterJoin() { SetUnreadMessages(); }
  void RemoveUnreadMessagesAfterLeave();
  // A chat message arrived (its id).
  void OnNewMessage(int32_t messageId);
  void ReloadPageAfterCreation(const RYClubs::ClubInfo& clubInfo);
  void GoToPageInternal(const std::string& pageName);
  void ClosePopupInternal();

  void Signal_OnMyClubPressed() { OnTabPressed(ClubTab::MyClub); }
  void Signal_OnChatPressed();
  void Signal_OnLeaguePressed() { OnTabPressed(ClubTab::League); }
  void Signal_OnClubsPressed() { OnTabPressed(ClubTab::Clubs); }
  void Signal_OnCreatePressed() { OnTabPressed(ClubTab::Create); }
  void Signal_OnCustomizeRelease();
  void Signal_OnHomeRelease();
  void Signal_OnShopRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease() {}
  void PlayWithFriendsClick();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool TabInputAccepted() const;
  void OnTabPressed(ClubTab tab);
  void ReportTabChange(ClubTab tab);
  bool StickerSectionOpen() const;

  uint64_t creationToken_ = 0;
  bool chatTabMade_ = false;
};
