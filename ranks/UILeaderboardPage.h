#pragma once
// The weekly competition's leaderboard page "LeaderboardPage": a tab per
// board (league, friends, country, world), the selected board's four prize
// bands, the count-down to the competition's end and the list of entries
// with the player's card. Each showing asks the server for the one message
// that carries all four boards (102) and keeps it until the page hides.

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
#include "protocol/events.pb.h"
#include "protocol/friends.pb.h"
#include "ui/shell/FooterHandlerInterface.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class ButtonStateSwapper;
class LeaderboardListAdapter;
class UIPage;

// Holds the lobby's footer while shown, and takes its clicks.
class UILeaderboardPage : public engine::MonoBehaviour, public FooterHandlerInterface {
 public:
  enum class LeaderboardCategories : int32_t { NONE = -1, League = 0, Friends = 1, Country = 2, World = 3 };
  static constexpr float kAnswerWaitSeconds = 10.0f;
  static constexpr int32_t kBands = 4;

  // Areas not built yet that the page reaches; unbound, each does nothing.
  // Bound in the composition root; reset with the engine.
  struct Hooks {
    FK_HOOKS_OF("UILeaderboardPage::Hooks", Quillon::Core::Area::kLeaderboards);
    // The lobby's footer bar for this page, shown or hidden.
    FK_HOOK(footer, void(engine::GameObject* page, bool shown));
    // The promotions' leaderboard triggers.
    FK_HOOK(promoTrigger, void(bool entered));
    // The social-network login invitation, for the friends tab without that login.
    FK_HOOK(socialLoginInvite, void());
    // Asks for the "user_friends" permission.
    FK_HOOK(requestFriendsPermission, void());
    // The page's visit for analytics: shown (with the tab shown), a tab
    // chosen, hidden.
    FK_HOOK(visitShown, void(const std::string& category));
    FK_HOOK(visitCategory, void(const std::string& category));
    FK_HOOK(visitHidden, void());
    // Left for another page by the footer (the shop).
    FK_HOOK(visitLeftFor, void(const std::string& page));
    // The club page, a dynamic page over the lobby.
    FK_HOOK(openClubs, void());
  };
  static Hooks& hooks();

  static inline bool NoEnterAnim = true;
  static inline uint32_t UserLeagueIdx = 0;
  static int32_t pageEnterId();
  static int32_t pageExitId();

  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::ui::Button> btLeagueTab, btFriendsTab, btCountryTab, btWorldTab;
  engine::Ref<engine::GameObject> leagueGo, friendsGo, countryGo, worldGo;
  std::vector<engine::Ref<engine::GameObject>> leagues;
  engine::Ref<engine::ui::Image> countryFlag;
  engine::Ref<engine::GameObject> loadingFillScroller;
  engine::Ref<engine::GameObject> noResultsGo;
  engine::Ref<engine::ui::Text> tfNoResults;
  engine::Ref<engine::ui::Button> btInviteFriends;
  engine::Ref<engine::ui::Text> tfInviteFriendsBtnLabel, tfLastCompetition, tfCompetitionEnd;
  engine::Ref<engine::GameObject> leaderboardInactiveText;
  engine::Ref<engine::ui::Button> btInfo;
  engine::Ref<engine::Animator> anim;
  engine::Ref<LeaderboardListAdapter> leaderboardScroller;

  bool isInitialized = false;
  LeaderboardCategories leaderboardCategory = LeaderboardCategories::NONE;
  LeaderboardCategories savedLeaderboardCategory = LeaderboardCategories::NONE;
  bool changeTabForBestResults = false;
  std::optional<protocol::leaderboard> leaderboardsData;
  std::vector<protocol::leaderboard_entry> scrollerEntries;
  std::optional<protocol::leaderboard_entry> userData;
  bool fillingScroller = false;
  bool waitingLeaderboardDataResponse = false;
  bool isLeaderboardActive = false;
  float competitionEndUpdateTimer = -1.0f;
  bool exiting = false, startRemoveMsgSent = false, checkIfEnterFinished = false;
  std::string pageToGo;
  int32_t lastSavedScrollerItemIdx = 0;
  bool NoFriendsPlayed = false;
  // The last fetch gave up waiting for the answer.
  bool fillFailed = false;

  static UILeaderboardPage* Instance();

  // ---- for the list ----
  const std::vector<protocol::leaderboard_entry>& GetList() const { return scrollerEntries; }
  const std::optional<protocol::leaderboard_entry>& GetCurrentUserEntry() const { return userData; }
  LeaderboardCategories CurrentLeaderboardCategory() const { return leaderboardCategory; }
  bool IsFriendLeaderboard() const { return leaderboardCategory == LeaderboardCategories::Friends; }
  bool IsPageEnterAnimDone() const { return !checkIfEnterFinished; }
  // The player's league on the league board.
  uint32_t GetLeaderboardLeague() const;

  // ---- from outside ----
  void LeaderboardDataResponse(const protocol::leaderboard& data);
  void UpdateFriendStatus(const protocol::friend_info& newInfo);
  void OnPlayerAvatarReceived();
  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);

  void ResetLastSavedScrollerItemIdx() { lastSavedScrollerItemIdx = 0; }
  void SaveLastSavedScrollerItemIdx();
  LeaderboardCategories GetSavedLeaderboardCategoryTab();
  void SetSavedLeaderboardCategortyTab(LeaderboardCategories category) { savedLeaderboardCategory = category; }
  static protocol::leaderboard_entry FriendInfoToLeaderboardEntry(const protocol::friend_info& info);

  // ---- buttons ----
  void Signal_OnLeagueTabRelease();
  void Signal_OnFriendsTabRelease();
  void Signal_OnCountryTabRelease();
  void Signal_OnWorldTabRelease();
  void Signal_OnInfoRelease();
  void Signal_OnLastWeekResultsRelease();
  void Signal_OnInviteFriendsRelease();
  void Signal_OnHomeRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OnClubsRelease();
  void Signal_OnShopRelease();
  void PlayWithFriendsClick();

  // The lobby's footer.
  void Setup() override;
  void OnHide() override;
  void OnHomeClick(engine::Object*) override { Signal_OnHomeRelease(); }
  void OnFriendClick(engine::Object*) override { PlayWithFriendsClick(); }
  void OnCustomizeClick(engine::Object*) override { Signal_OnCustomizeRelease(); }
  void OnShopClick(engine::Object*) override;
  void OnLeaderboardClick(engine::Object*) override {}
  void OnClubsClick(engine::Object*) override { Signal_OnClubsRelease(); }
  void ClosePopupInternal();
  void GoToPageInternal(const std::string& name);

  // ---- helpers, open for tests ----
  // The value of the best prize the player would win on a board: the band's
  // amount, cash weighted 10000 to 1; -1 when none.
  static int32_t BoardValue(const google::protobuf::RepeatedPtrField<protocol::leaderboard_entry>& userList,
                            LeaderboardCategories category);
  // The friends board: the top list, then every friend not in it (by user
  // id, or social-network id when the user id is empty) with rank 0.
  static std::vector<protocol::leaderboard_entry> MergeFriends(const std::vector<protocol::leaderboard_entry>& top,
                                                               const std::vector<protocol::friend_info>& friends);
  // The band's placements as the page writes them ("4-10", or "1").
  static std::string PlacementText(int32_t lowest, int32_t highest);
  static const char* CategoryName(LeaderboardCategories category);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 protected:
  // The popup form runs this same model; these mark where it differs.
  bool asPopup_ = false;
  bool* noEnterAnim_ = &NoEnterAnim;
  void ShowBoards();
  void HideBoards();
  // The exit animation has played to its end.
  virtual void OnExitEnded() {}

 private:
  void SetupScrollSection();
  void SetupCategoryName();
  void SetupPrizesSection();
  void UpdateLeagues(int32_t index);
  void SelectTab(LeaderboardCategories category);
  void BuildList();
  void Display();
  bool SocialLogin() const;
  static engine::Routine FillScroller(engine::Ref<UILeaderboardPage> self);

  engine::RoutineHandle fillRoutine_;
  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0, exitToken_ = 0;
  bool notPlayedMark_ = false, noResultsMark_ = false;
  std::vector<protocol::leaderboard_entry> userList_;
};
