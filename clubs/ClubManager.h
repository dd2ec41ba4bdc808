#pragma once
// The club component: whether clubs are open to the player, the player's
// club, the clubs seen this run, invitations and applications, the club
// configuration and requirements, the server and persistence modules, the
// loaded logo bundles and the notices waiting for a page that can show them.
// Abstract where the game acts (server, storage, popups, pages).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubEntryItem.h"
#include "clubs/ClubInfo.h"
#include "clubs/ClubLogoBundle.h"
#include "clubs/ClubPersistency.h"
#include "clubs/ClubRequirementsHandler.h"
#include "clubs/ClubServerModule.h"
#include "clubs/ClubTypes.h"
#include "core/Manager.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "engine/Event.h"

namespace platform {
class DateTime;
class Regex;
}  // namespace platform

namespace RYClubs {

class ClubManager : public Manager<ClubManager>,
                    public Quillon::RYAssetBundles::IBundleRequestor,
                    public Quillon::RYAssetBundles::IUnloadBundleListener {
 public:
  using ClubInviteType = RYClubs::ClubInviteType;
  using MemberRole = RYClubs::MemberRole;
  using StatusType = RYClubs::StatusType;
  using ServerEventType = RYClubs::ServerEventType;
  using NameValidation = RYClubs::NameValidation;
  using DescriptionValidation = RYClubs::DescriptionValidation;

  static constexpr const char* UNAVAILABLE = "unavailable";
  static constexpr const char* CLUB_NAME_INVALID = "clubs_name_invalid";
  static constexpr const char* CLUB_NAME_NOT_AVAILABLE = "clubs_name_not_available";
  static constexpr const char* CLUB_NAME_EMPTY = "clubs_name_empty";
  static constexpr const char* CLUB_NAME_TOO_SHORT = "clubs_name_too_short";
  static constexpr const char* CLUB_NAME_TOO_LONG = "clubs_name_too_long";
  static constexpr const char* CLUB_NAME_PROFANITY = "clubs_name_contains_profanity";
  static constexpr const char* CLUB_DESCRIPTION_EMPTY = "clubs_description_empty";
  static constexpr const char* CLUB_DESCRIPTION_TOO_SHORT = "clubs_description_too_short";
  static constexpr const char* CLUB_DESCRIPTION_TOO_LONG = "clubs_description_too_long";
  static constexpr const char* CLUB_DESCRIPTION_PROFANITY = "clubs_description_contains_profanity";
  // Backtracking budget of the configured name and description patterns on typed text.
  static constexpr uint32_t kPatternMatchLimit = 100'000;
  static constexpr float kDefaultTimerPeriod = 10.0f;

  // What a queued notice carries, by kind.
  struct RoleChange {
    MemberRole newRole = MemberRole::Member;
    MemberRole previousRole = MemberRole::Member;
    std::shared_ptr<ClubInfo> club;
  };
  struct InviteNotice {
    std::string fromUser;
    std::shared_ptr<ClubInfo> club;
  };
  using EventPayload = std::variant<std::shared_ptr<ClubInfo>, RoleChange, InviteNotice>;
  using PendingEvent = std::pair<ServerEventType, EventPayload>;

  ClubManager();
  ~ClubManager() override;

  // ---- events ----
  engine::Event<> OnBundleLoaded;
  engine::Event<const ClubInfo&> onClubInfoReceived;
  // A list of clubs and the cursor of its next page (empty for a whole list).
  using OnClubSearchListReceived = engine::Event<const std::vector<std::shared_ptr<ClubEntryItem>>&, const std::string&>;
  OnClubSearchListReceived onClubInvitesAndApplicationsListReceived;
  OnClubSearchListReceived onClubSearchResponseReceived;
  engine::Event<const ClubInfo&> onClubEditReceived;
  engine::Event<const std::vector<UserApplicationData>&> onApplicationsForClubReceived;
  engine::Event<const ClubInfo*, const std::vector<std::string>&> onUserAdmittedToClub;
  engine::Event<> onNewServerEventReceived;
  engine::Event<bool> onUserInvitedToClub;
  engine::Event<const ClubInfo*, int32_t> onAcceptJoinInvitation;
  engine::Event<const std::string&, const ClubInfo&> onInviteReceived;
  engine::Event<int32_t> onRequestError;
  engine::Event<> onJoinSuccessful;
  engine::Event<> onApplySuccessful;

  // ---- bundle listener ----
  void OnRequestedBundleLoaded(const std::string& bundleName,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) override;
  void OnRequestedBundleLoadingFailed(const std::string& bundleName) override;
  void OnBundleUnloaded(const std::string& bundleName) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- feature and configuration ----
  StatusType ClubFeatureStatus = StatusType::Locked;
  void SetFeatureEnabledFromServer(bool enabled) { featureEnabledFromServer = enabled; }
  virtual bool IsFeatureEnabled();
  void FillClubConfigurationData(std::shared_ptr<ClubConfigurationData> data);
  ClubConfigurationData* CurrentConfiguration() const { return currentConfigurationData.get(); }
  ClubRequirementsHandler* RequirementsHandler() const { return clubRequirementsHandler.get(); }
  ClubServerModule* ServerModule() const { return clubServerModule.get(); }
  ClubPersistency* Persistency() const { return clubPersistency.get(); }
  int32_t MaxPlayerInClub() const;
  bool ClubUnlocked();
  void OnLevelUp(int32_t pLevel) { EvaluateClubFeatureStatus(pLevel); }

  // ---- the player and the clubs ----
  const std::shared_ptr<ClubInfo>& UserClub() const { return userClub; }
  bool UserIsInAClub() const { return userClub != nullptr; }
  bool UserIsInMyClub(const std::string& userId) const;
  MemberRole GetUserRole(const std::string& id) const;
  bool IsUserRole(const std::string& id, MemberRole role) const { return GetUserRole(id) == role; }
  const std::string& CurrentUserRegionForClub() const { return currentUserRegionForClub; }
  void SetCurrentUserRegionForClub(std::string value) { currentUserRegionForClub = std::move(value); }
  bool IsRegionValid(const std::string& otherClubRegion) const;
  std::shared_ptr<ClubInfo> GetOrRequestClubInfo(const std::string& clubId);

  // ---- session and timers ----
  virtual void OnSessionStateReceived(const std::string& clubId, bool userChanged);
  virtual void OnUserClubInfoReceived(std::shared_ptr<ClubInfo> cInfo);
  virtual void OnUserClubInvitesAndApplicationsReceived(std::vector<std::shared_ptr<ClubEntryItem>> data);
  virtual void OnLeaveClubResponse();
  virtual void SaveClubInfo(std::shared_ptr<ClubInfo> cInfo);
  virtual void SaveClubInvitesAndApplications(std::vector<std::shared_ptr<ClubEntryItem>> data);
  void SetTimers(float leaderboardTimer, float clubDataTimer, float clubApplicationTimer);
  void TryRequestUserClubData(bool requestAlsoLeagueEntry);
  void TryRequestListOfApplicationForClub();
  // Ask for the club's league entry when its timer ran out (or at once when forced).
  void TryRequestLeagueEntry(bool force);

  // ---- weekly league ----
  engine::Event<const ClubLeagueEntry&> onClubLeagueEntryReceived;
  engine::Event<const std::vector<ClubLeagueItem>&, const std::optional<ClubLeagueItem>&,
                const std::vector<ClubLeaguePrize>&, uint32_t, bool>
      OnClubLeagueListReceived;
  // Prize, prize type, rank, division; zeros for no award or an old one.
  engine::Event<int32_t, int32_t, int32_t, int32_t> onLeagueClaimResponse;
  void SaveLeagueEntryFromServer(const ClubLeagueEntry& leagueEntry);
  void TryRequestLeaderboardsData(bool lastweek);
  void SaveLeaderboardFromServer(std::vector<ClubLeagueItem> leagueItems, std::optional<ClubLeagueItem> userItem,
                                 std::vector<ClubLeaguePrize> leaguePrizes, uint32_t endTimestamp, bool lastWeekResult);
  // Seconds to the week's end; negative once it is over.
  float GetLeaderboardRemainingTime() const;
  int32_t NumberOfLeagues() const { return static_cast<int32_t>(cachedLeagueItems.size()); }
  int32_t GetPrize(int32_t forRank, int32_t totalPrize);
  void OnMessageIdsReceived(const std::vector<std::string>& ids);
  bool HasPrizeToClaim();
  void TryClaimPrizes();
  virtual void OnLeagueChangeReceived(const ClubLeagueChange& change) { leagueChange = change; }
  const std::optional<ClubLeagueChange>& GetLeagueChange() const { return leagueChange; }
  void EvaluateLeagueAward(const std::optional<ClubLeagueAward>& leagueAward);
  // The latest Monday 06:00 at or before `date`, in its time zone.
  static platform::DateTime GetLastMonday(const platform::DateTime& date);
  static platform::DateTime FromUnixTimestamp(int64_t unixTimestamp, bool toLocalTime);
  std::vector<ClubLeagueItem> cachedLeagueItems;
  std::optional<ClubLeagueItem> cachedUserClubLeagueItem;
  std::vector<ClubLeaguePrize> cachedLeaguePrizes;
  std::optional<ClubLeagueChange> leagueChange;
  // The device's Unix seconds; tests set it.
  static inline std::function<int64_t()> unixNow;

  // ---- invitations and applications ----
  std::vector<std::shared_ptr<ClubEntryItem>> GetAllUserInvites() const { return userInvitesAndApplicationsReceived; }
  std::vector<UserApplicationData> GetAllClubApplications() const;
  void DismissInvitationOfUser(const ClubSearchItemInvite& inviteData);
  void DeleteApplicationToClub(const ClubEntryItem& data);
  void DismissInvitationToClub(const std::string& clubId);
  void AdmitUserToClub(const UserApplicationData& data);
  // `admittedUserId` names the applicant the answer is for; without it, the last one asked.
  void AdmittedUserResponse(std::shared_ptr<ClubInfo> clubInfo, const std::vector<std::string>& usersNotAdmitted,
                            const std::string& admittedUserId = {});
  void RejectApplicationOfUserToClub(const UserApplicationData& data);
  void OnApplicationsReceived(std::vector<UserApplicationData> applications);
  void RefreshUserIsInClubPref();
  // A role the player took by their own hand (founding a club, handing the
  // captaincy over) is no news: stored, and no last-session check reports it.
  void RefreshOwnRolePref();

  // ---- validation ----
  NameValidation CheckNameValid(const std::string& clubName) const;
  DescriptionValidation CheckDescriptionValid(const std::string& description) const;
  static std::string GetValidationResponseString(NameValidation result);
  static std::string GetValidationResponseString(DescriptionValidation result);
  std::string FilterStringForWriting(const std::string& originalString) const;

  // ---- notices ----
  virtual void OnUserKickedFromClub(std::shared_ptr<ClubInfo> forClub);
  virtual void OnUserAppliedToClub(std::shared_ptr<ClubInfo> forClub);
  virtual void OnApplicationToClubAccepted(std::shared_ptr<ClubInfo> forClub);
  virtual void OnRoleChanged(std::shared_ptr<ClubInfo> updatedClubInfo);
  virtual void OnInviteReceived(const ClubSearchItemInvite& inviteData, std::shared_ptr<ClubInfo> forClub);
  virtual void CheckOfflinePendingEvents();
  virtual void CheckPendingEvents();
  bool HasPendingEvent(ServerEventType forType) const;
  const std::deque<PendingEvent>& PendingServerEvents() const { return pendingServerEvents; }
  int32_t GetPendingInvitesCount() const;
  bool HasPendingInvites() const { return GetPendingInvitesCount() > SeenInvites(); }
  int32_t GetUnseenInvites() const { return GetPendingInvitesCount() - SeenInvites(); }
  bool HasPendingApplication() const { return DistinctApplicants() > SeenApplications(); }
  int32_t GetUnseenApplication() const { return DistinctApplicants() - SeenApplications(); }
  void UpdateInviteCountPref();
  void UpdateApplicationCountPref();
  void OnClubPageOpened();

  // ---- logos ----
  // The graphics of a logo, or none while bundles are missing (they are then
  // asked for). A part the catalogue or a loaded bundle lacks stays none.
  std::optional<ClubLogoGfxData> GetOrRequestData(const ClubLogoData& forLogo);
  std::optional<ClubLogoGfxData> GetOrRequestData(int32_t forAsset, ClubLogoAssetType assetType);
  // Every bundle the logo needs has loaded or failed: a missing part will not come.
  bool LogoBundlesSettled(const ClubLogoData& forLogo) const;
  int32_t GetColorChannelCount(int32_t forAsset, ClubLogoAssetType assetType) const;
  virtual void CheckUnusedBundles();
  const std::map<std::string, std::shared_ptr<ClubLogoBundle>>& LoadedClubData() const { return loadedClubData; }
  virtual std::shared_ptr<ClubLogoData> GenerateDefaultLogo();

  // ---- the game's part ----
  virtual std::string GetUserId() = 0;
  virtual void CreateClubServerModule() = 0;
  virtual void CreateClubPersistencyModule() = 0;
  virtual void FillClubsRequirementData() = 0;
  virtual int32_t GetPlayerLevel() = 0;
  virtual bool ABTestEnabled() = 0;
  virtual void EvaluateClubFeatureStatus(int32_t pLevel);
  virtual void ReadInformation();
  virtual void InitializeTimers();
  virtual bool IsInMainPage() = 0;
  virtual bool IsInClubsPage() = 0;
  virtual bool CanPushPopup() = 0;
  virtual void ShowRoleChangedPopup(MemberRole roleUpdate, MemberRole prevRole, const ClubInfo& fromClub) = 0;
  virtual void ShowUserKickedPopup(const ClubLogoData* logo, const std::string& cName, bool fromOnlineEvent) = 0;
  virtual void ShowUserAcceptedInClubPopup(const ClubInfo& inClub) = 0;
  virtual void ShowInviteReceivedToast(const std::string& fromUser, const ClubInfo& forClub) = 0;
  virtual void OnServerEventUpdate() = 0;

  // Timers, for the pages and tests.
  float reloadLeaderboardsTimer = 0, reloadLeaderboardsBaseTimer = kDefaultTimerPeriod;
  float reloadClubdataTimer = 0, reloadClubdataBaseTimer = kDefaultTimerPeriod;
  float reloadClubApplicationsTimer = 0, reloadClubApplicationsBaseTimer = kDefaultTimerPeriod;
  uint32_t endCompetitionTimestamp = 0;
  std::optional<ClubLeagueEntry> cachedLeagueEntry;

 protected:
  // A last-session logo value as this game packs it.
  virtual std::shared_ptr<ClubLogoData> LogoFromStoredValue(int32_t value);
  // Asks the logo download manager for bundles, or lets them go.
  void RequestLogoBundles(const std::vector<std::string>& names);

  std::shared_ptr<ClubInfo> userClub;
  std::string currentUserRegionForClub;
  std::shared_ptr<ClubConfigurationData> currentConfigurationData;
  std::unique_ptr<ClubRequirementsHandler> clubRequirementsHandler;
  std::unique_ptr<ClubServerModule> clubServerModule;
  std::unique_ptr<ClubPersistency> clubPersistency;
  std::map<std::string, std::shared_ptr<ClubLogoBundle>> loadedClubData;
  // Bundles asked for that failed to load; a logo waiting on them alone will not complete.
  std::vector<std::string> failedLogoBundles;
  // A failed bundle is asked for again at most this often, not on every redraw.
  static constexpr double kFailedLogoBundleRetrySeconds = 60.0;
  double failedLogoBundlesRetryAt = 0.0;
  std::map<std::string, std::shared_ptr<ClubInfo>> clubInfoByClubId;
  std::vector<std::shared_ptr<ClubEntryItem>> userInvitesAndApplicationsReceived;
  std::vector<UserApplicationData> clubApplicationsReceived;
  std::deque<PendingEvent> pendingServerEvents;
  bool shouldReadInformation = true;
  bool checkOfflineEventsMainPage = false;
  bool checkOfflineEventsClubsPage = false;
  bool featureEnabledFromServer = true;
  UserApplicationData pendingApplication;

 private:
  int32_t SeenInvites() const { return clubPersistency ? clubPersistency->lastSessionInvCount : 0; }
  int32_t SeenApplications() const { return clubPersistency ? clubPersistency->lastSessionReqCount : 0; }
  int32_t DistinctApplicants() const { return static_cast<int32_t>(GetAllClubApplications().size()); }
  void StorePref(void (ClubPersistency::*update)());
  bool MatchesPattern(const std::string& pattern, const std::string& text, const char* what) const;
};

}  // namespace RYClubs
