#pragma once
// The game's club manager, a component of the main scene: reads the club
// sheets, makes the game's server, preference and requirement modules, gates
// clubs by the "clubs" test, decides when club popups may show and shows
// them, and offers the pages a few lookups. What it needs of pages and
// panels above the clubs comes through `hooks()`, bound by the app.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "clubs/ClubManager.h"

namespace engine {
class FieldVisitor;
class Sprite;
}  // namespace engine
namespace protocol {
class chat_info;
class user_info_update;
}  // namespace protocol
class CorvellClubServerModule;

// The club chat's two settings beside the library's.
class CorvellClubConfigurationData : public RYClubs::ClubConfigurationData {
 public:
  int32_t maxChatHistoryMessages = 0;
  int32_t clubChatPingWaitTime = 0;
};

class CorvellClubManager : public RYClubs::ClubManager {
 public:
  static constexpr const char* SETTINGS_SHEET_CONFIGURATION = "clubSettings";
  static constexpr const char* LOGO_SHEET_CONFIGURATION = "clubsLogos";
  static constexpr const char* PERCENTAGE_SHEET_CONFIGURATION = "clubsLeaguePercentage";
  static constexpr const char* AB_TEST = "clubs";

  // A club popup: localised title, text and button keys, the logo and the club's name.
  struct ClubPopup {
    std::string title;
    std::string text;
    std::string button;
    std::shared_ptr<RYClubs::ClubLogoData> logo;
    std::string clubName;
    // Runs when the popup closes; empty: nothing.
    std::function<void()> onClose;
  };

  struct Hooks {
    FK_HOOKS_OF("CorvellClubManager::Hooks", Quillon::Core::Area::kClubs);
    // The page manager shows no front popup and the wait-for-connection panel is down.
    FK_HOOK(screenFree, bool());
    FK_HOOK(activePageName, std::string());
    FK_HOOK(clubPageActive, bool());
    FK_HOOK(showPopup, void(const ClubPopup&));
    FK_HOOK(popupActive, bool());
    // The waiting indicator: the bare input blocker (fast round trips) or the waiting panel.
    FK_HOOK(showWaiting, void(bool slowConnection));
    FK_HOOK(hideWaiting, void());
    FK_HOOK(roundTripMs, float());
    // A feedback message with a localised title, an already localised text and its button's key.
    FK_HOOK(showFeedback, void(const std::string& titleKey, const std::string& text, const std::string& buttonKey));
    FK_HOOK(localized, std::string(const std::string& key));
    // Goes to the club page (shown again when it is the active one).
    FK_HOOK(showClubPage, void());
    // Every page hears "UpdateInterface": a new club has cost coins.
    FK_HOOK(updateInterface, void());
    // The panels a membership answer leaves behind: each goes only when shown.
    FK_HOOK(hideClubInfoPanel, void(bool animate));
    FK_HOOK(closeUserProfilePanel, void());
    FK_HOOK(hideLeaveClubPopup, void());
    FK_HOOK(refreshFooterBadge, void());
    FK_HOOK(enqueueInviteNotice, void(const std::string& from, const std::string& clubName, int32_t logo));
    FK_HOOK(grantPrize, void(const protocol::user_info_update& update, const std::string& key));
    FK_HOOK(reportCustomized, void(const RYClubs::ClubInfo& club, bool modified));
    // The player's club has arrived (sign-in, join, refresh), with the player's role in it.
    FK_HOOK(userClubReceived, void(const RYClubs::ClubInfo& club, RYClubs::MemberRole role));
  };
  static Hooks& hooks();

  // The library's instance as the game's; none while it is another kind.
  static CorvellClubManager* Get();

  float waitingTimeoutSeconds = 15.0f;
  // Badges of ranks 1, 2 and 3, then the one every other rank shares.
  std::vector<std::shared_ptr<engine::Sprite>> leagueBadgeIcons;
  // By league id, as the club leagues sheet numbers them.
  std::vector<std::shared_ptr<engine::Sprite>> leagueIcons;
  bool pendingRead = false;

  bool LogoInMMEnabled() const { return logoInMMEnabled_; }
  void SetLogoInMMEnabled(bool enabled) { logoInMMEnabled_ = enabled; }

  void Fields(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnConfigReady();

  CorvellClubServerModule* GameServerModule() const;
  const CorvellClubConfigurationData* GameConfiguration() const;

  std::string GetUserId() override;
  void CreateClubServerModule() override;
  void CreateClubPersistencyModule() override;
  void FillClubsRequirementData() override;
  int32_t GetPlayerLevel() override;
  bool ABTestEnabled() override;
  void ReadInformation() override;
  bool IsInMainPage() override;
  bool IsInClubsPage() override;
  bool CanPushPopup() override;
  void ShowRoleChangedPopup(RYClubs::MemberRole roleUpdate, RYClubs::MemberRole prevRole,
                            const RYClubs::ClubInfo& fromClub) override;
  void ShowUserKickedPopup(const RYClubs::ClubLogoData* logo, const std::string& cName, bool fromOnlineEvent) override;
  void ShowUserAcceptedInClubPopup(const RYClubs::ClubInfo& inClub) override;
  void ShowInviteReceivedToast(const std::string& fromUser, const RYClubs::ClubInfo& forClub) override;
  void OnServerEventUpdate() override;
  void OnUserKickedFromClub(std::shared_ptr<RYClubs::ClubInfo> forClub) override;
  void OnUserClubInfoReceived(std::shared_ptr<RYClubs::ClubInfo> cInfo) override;
  std::shared_ptr<RYClubs::ClubLogoData> GenerateDefaultLogo() override;

  void OnChatInfoReceived(const protocol::chat_info& chatInfo);
  void RemoveAllClubApplications() { clubApplicationsReceived.clear(); }
  std::string GetUserDisplayName(const std::string& userId) const;
  std::pair<std::shared_ptr<engine::Sprite>, bool> GetLeagueBadge(int32_t rank) const;
  std::shared_ptr<engine::Sprite> GetLeagueIcon(int32_t league) const;
  std::string GetLocalisedClubType(RYClubs::ClubInviteType inviteType) const;
  // A club popup through the hooks.
  void ShowPopup(ClubPopup popup);

 protected:
  std::shared_ptr<RYClubs::ClubLogoData> LogoFromStoredValue(int32_t value) override;

 private:
  void OnUserDataLoaded();
  std::string ActivePage() const;
  bool logoInMMEnabled_ = false;
  bool subscribedToUserData_ = false;
  uint64_t userDataToken_ = 0;
};
