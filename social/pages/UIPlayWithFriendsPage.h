#pragma once
// The lobby's friends page "PlayWithFriendsPage": a challenge tab with the
// searchable, sorted list of game friends followed by contacts to invite, a
// gifts tab and an inbox tab. It relays the gift flows to the tab on screen,
// blocks input while one runs and allows one gift interaction at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/UIFriendData.h"
#include "social/friends/UIGiftData.h"
#include "ui/WaitGuard.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
namespace ui {
class InputField;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
namespace platform {
class Regex;
}
class ButtonStateSwapper;
class FriendsListAdapter;
class UIPage;
class UIPlayWithFriendsInboxSection;
class UIPlayWithFriendsSendSection;

class UIPlayWithFriendsPage : public engine::MonoBehaviour,
                              public RoreviVozer::FlowEventsListener,
                              public RoreviVozer::UiRefreshRequestListener {
 public:
  enum class Sections : int32_t { playSection = 0, sendGiftSection = 1, inboxSection = 2 };

  // What the page asks of areas above it; unbound, each does nothing.
  struct Hooks {
    FK_HOOKS_OF("UIPlayWithFriendsPage::Hooks", Quillon::Core::Area::kFriends);
    // The lobby's footer bar for this page, shown or hidden.
    FK_HOOK(footer, void(engine::GameObject* page, bool shown));
    // The promotion moments of entering and leaving the page.
    FK_HOOK(promoTrigger, void(bool entered));
    // The shared currency bar placed on the page (or given back), and its
    // interface updates suspended or resumed.
    FK_HOOK(showCurrencyBar, void(engine::ui::RectTransform* placeholder));
    FK_HOOK(currencyBarUpdates, void(bool enabled));
    // The customise page returns to this page.
    FK_HOOK(customizeReturnTo, void(const std::string& page));
    FK_HOOK(openShop, void());
    FK_HOOK(openClubs, void());
    // The game controller hears of every page change.
    FK_HOOK(changingToPage, void(const std::string& page));
    // The social network's own friend picker.
    FK_HOOK(inviteFriends, void());
    // The visit for analytics: "enter", "tab" (with the tab) and "exit".
    FK_HOOK(visit, void(const std::string& what, Sections section));
  };
  static Hooks& hooks();

  static inline Sections requestedSection = Sections::playSection;
  static inline Sections prevSectionBeforeShop = Sections::playSection;
  static inline int32_t ScrollerActualItemIdx = -1;
  static int32_t pageEnterId();
  static int32_t pageExitId();

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<ButtonStateSwapper> btPlayTab, btSendTab, btInboxTab;
  engine::Ref<engine::GameObject> playContent;
  engine::Ref<UIPlayWithFriendsSendSection> sendSection;
  engine::Ref<UIPlayWithFriendsInboxSection> inboxSection;
  engine::Ref<FriendsListAdapter> friendsList;
  engine::Ref<engine::ui::InputField> searchInputField;
  engine::Ref<engine::ui::Text> tfPlaceholder, tfTyping;
  engine::Ref<engine::GameObject> btGiveFocusGo, focusGo, clearSearchGo, magnifierGo, textBgGo;
  engine::Ref<engine::GameObject> loadingGo, blockGo, giftBadgeGo;
  engine::Ref<engine::ui::Text> tfGiftBadge;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  std::vector<engine::Ref<engine::GameObject>> heavyElements;
  int32_t spriteCacheSize = 0;
  // The template of the burst played where a challenge or a gift went out.
  std::string challengeSentFxTemplate = "effects/Fx_challengeSent";
  static constexpr float kSentFxSeconds = 4.0f;

  // ---- state ----
  std::string searchStr;
  bool searchStrSetToDefault = true;
  std::vector<FriendsData::UIFriendData> scrollerEntries;
  bool fillingScroller = false;
  // A fill completed during this show: the list of an earlier visit was built
  // for its own search and friends.
  bool scrollerFilled = false;
  std::string userIdOfGiftInteraction;
  bool checkIfEnterFinished = false, startRemoveMsgSent = false, exiting = false;
  int32_t disableElementsCounter = 0;
  bool isInitialized = false;
  Sections currentSection = Sections::playSection;

  // ---- the list, open for tests ----
  // Online first, then (page only) the recently-online index, challengeable,
  // winnings and name.
  static std::vector<protocol::friend_info> SortFriends(std::vector<protocol::friend_info> friends, bool byRecentlyOnline,
                                                        const std::function<double(const protocol::friend_info&)>& recentIdx);
  static std::vector<PlayWithFriendsManager::InvitableFriend> SortInvitables(
      std::vector<PlayWithFriendsManager::InvitableFriend> invitables);
  // Friends matching the filter, then invitables, with an invite-more row
  // after each interval while no filter is set.
  static std::vector<FriendsData::UIFriendData> BuildEntries(
      const std::vector<protocol::friend_info>& friends, const std::vector<PlayWithFriendsManager::InvitableFriend>& invitables,
      const std::string& search, const std::vector<int32_t>& intervals);
  // Culture-like order: case folded first, then as written.
  static bool NameLess(const std::string& a, const std::string& b);
  static bool NameMatches(const std::string& name, const std::string& search);
  // A typed character stays only when the pattern matches it alone.
  static bool CharacterAllowed(const platform::Regex* pattern, char32_t c);
  static int32_t BadgeCount(int32_t inboxCount) { return inboxCount < 0 ? 0 : (inboxCount > 9 ? 9 : inboxCount); }
  static std::string Trim(const std::string& text);
  // Pictures the temporary sprite cache keeps for a list of that many friends:
  // as many as friends, capped by the device's memory, never below the editor's size.
  static int32_t SpriteCacheSizeFor(int32_t friends, int32_t configured, bool smallMemory);
  // Applies it when the editor set a size (1 or more).
  static void ResizeSpriteCache(int32_t friends, int32_t configured);

  // ---- operations ----
  void OnShow(UIPage* page);
  void OnHide(UIPage* page);
  void SetupSection(Sections s);
  void SetupWithNoFooter();
  void Signal_OnPlaySectionRelease();
  void Signal_OnSendSectionRelease();
  void Signal_OnInboxSectionRelease();
  void Signal_OnInputFieldChangeText(const std::string& text);
  void Signal_OnInputFieldEndEdit(const std::string& text);
  void Signal_OnClearInputSearch();
  void Signal_OnGiveFocusToInputSearch();
  void Signal_OnHomeRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OnLeaderboardRelease();
  void Signal_OnClubsRelease();
  void Signal_OnShopRelease();
  void Signal_OnFriendRelease() {}
  void Signal_OnBackRelease();
  void OnBackButtonAction() { Signal_OnBackRelease(); }
  void OnShopPopupAppeared();
  void OnStartRemoveShopPopup();
  void OnForcedRemove();

  // ---- gifts ----
  void SendGift(const std::string& userId);
  // False while another interaction runs, or when no exchange could start.
  bool OnAcceptGift(const UIGiftData& data);
  void OnAcceptAll();
  void OnGiftFlowBegin(GiftsManager::Flow flow) override;
  void OnGiftFlowEnd(GiftsManager::Flow flow, bool success) override;
  void OnUiRefreshRequested() override;
  void ActivateBlock();
  void DeactivateBlock();
  void UnlockGiftBlocks();
  void SetupGiftBadge();
  void ResumeCurrencyBar();

  // ---- rows ----
  void RefreshFriends();
  void UpdateFriendStatus(const protocol::friend_info& info);
  void SaveScrollerActualItemIdx();
  // The invite-more-friends rows on screen, drawn again.
  void UpdateFbSpamInviteBtns();
  // The contacts' rows on screen, drawn again.
  void UpdateInvitablesBtns();
  void OnInviteRequestSent() { UpdateFbSpamInviteBtns(); }
  // A random invitation answered: the invited contacts wait out their cooldown.
  void SpamInviteRequestSent(bool success, const std::vector<std::string>& ids);
  // A burst of its own at the button, gone after a few seconds.
  void StartChallengeSentFx(const engine::Vector3& position);
  // The burst, with its sound, where a challenge or gift went out; gone after kSentFxSeconds.
  static void PlayChallengeSentFx(engine::GameObject* host, const std::string& templateName,
                                  const engine::Vector3& position, const std::string& owner);
  void StartFill();
  void StopFill();

  bool IsShown() const { return shown_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine FillRoutine(engine::Ref<UIPlayWithFriendsPage> self);
  std::vector<std::string> UserIdsConcerned(GiftsManager::Flow flow) const;
  void UpdateSearchField();
  void SetHeavyElements(bool on);
  void GoToPageInternal(const std::string& name);
  void ClosePage();
  bool NavigationAllowed() const;

  std::shared_ptr<platform::Regex> searchPattern_;
  engine::RoutineHandle fillRoutine_{};
  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0, exitToken_ = 0;
  bool shown_ = false;
  bool everShown_ = false;
  bool listening_ = false;
  int32_t flowBegins_ = 0;
  bool leavingPublished_ = false;
  // Held while the block covers the page (a gift flow or the list's fill).
  WaitGuard blocked_;
  // This page holds the currency bar's counting back for a collecting flow.
  bool currencyBarSuspended_ = false;
};
