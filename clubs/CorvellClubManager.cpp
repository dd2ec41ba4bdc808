/*
 * Runs the game's side of the club system on top of RYClubs::ClubManager: it turns configuration
 * sheets into club settings, creates the helper modules and shows club popups. Start subscribes
 * OnConfigReady, which fills the configuration and the requirements handler. ReadInformation needs
 * the player's store and is repeated by OnUserDataLoaded when the store was not ready. A kick
 * either shows its popup at once or waits in pendingServerEvents. Pages and panels are mostly
 * reached through the static hooks, which are tested before each call, so an unbound hook means a
 * default answer or no action.
 */
#include "clubs/CorvellClubManager.h"

#include <algorithm>

#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubPersistency.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/CorvellClubsRequirementsHandler.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/SheetRows.h"
#include "core/GameUtils.h"
#include "core/RetroactiveEventDispatcher.h"
#include "engine/Debug.h"
#include "engine/math/Random.h"
#include "engine/Time.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(CorvellClubManager, engine::MonoBehaviour);

namespace {

using Role = RYClubs::MemberRole;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

}  // namespace

// The function-local static is built on first use, so callers share one set of hooks whatever the
// order of static initialisation. Assigning an empty value to it unbinds everything.
CorvellClubManager::Hooks& CorvellClubManager::hooks() {
  static Hooks h;
  return h;
}

// A null library instance also comes out as null, since dynamic_cast passes null through.
CorvellClubManager* CorvellClubManager::Get() { return dynamic_cast<CorvellClubManager*>(RYClubs::ClubManager::Get()); }

// Null while no module is held or the module is of another type; Update relies on this to skip its
// timeout check.
CorvellClubServerModule* CorvellClubManager::GameServerModule() const {
  return dynamic_cast<CorvellClubServerModule*>(clubServerModule.get());
}

// Null until a configuration of the game's own type is current, so readers of the chat settings
// must test the result.
const CorvellClubConfigurationData* CorvellClubManager::GameConfiguration() const {
  return dynamic_cast<const CorvellClubConfigurationData*>(currentConfigurationData.get());
}

// The base class visits its fields first. The strings are passed apart from the C++ identifiers,
// so renaming a member does not change the name the visitor sees.
void CorvellClubManager::Fields(engine::FieldVisitor& visitor) {
  RYClubs::ClubManager::Fields(visitor);
  visitor.Field("waitingTimeoutSeconds", waitingTimeoutSeconds);
  visitor.Field("leagueBadgeIcons", leagueBadgeIcons);
  visitor.Field("leagueIcons", leagueIcons);
}

void CorvellClubManager::Start() {
  // Subscribed before the base class starts, so a configuration event raised during that start
  // already finds the handler.
  RetroactiveEventDispatcher::Get().Subscribe("OnConfigReady", RetroactiveCallback::Of(this, &CorvellClubManager::OnConfigReady), true);
  RYClubs::ClubManager::Start();
}

void CorvellClubManager::Update() {
  RYClubs::ClubManager::Update();
  // Unscaled time is also the clock HandleWaiting stamps its start with. The two must stay the
  // same, or the elapsed time would be meaningless.
  if (CorvellClubServerModule* module = GameServerModule()) module->CheckWaitingTimeout(engine::Time::unscaledTime());
}

void CorvellClubManager::OnDestroy() {
  RetroactiveEventDispatcher::Get().Unsubscribe("OnConfigReady", RetroactiveCallback::Of(this, &CorvellClubManager::OnConfigReady));
  // The token means something only while the flag is set. The subscribed lambda captures this, so
  // a subscription left open could call a destroyed manager.
  if (subscribedToUserData_) Prefs::OnUserDataLoaded().Unsubscribe(userDataToken_);
  RYClubs::ClubManager::OnDestroy();
}

// Builds a new configuration object on each call instead of editing the current one, so values
// from an earlier load do not survive a reload. Without a ConfigurationManager the object keeps
// its constructed defaults. The requirements are parsed after the configuration has been handed
// over.
void CorvellClubManager::OnConfigReady() {
  auto data = std::make_shared<CorvellClubConfigurationData>();
  if (const ConfigurationManager* config = ConfigurationManager::Instance()) {
    // Without the settings sheet every value stays at zero, off or empty.
    if (config->GetSheetData(SETTINGS_SHEET_CONFIGURATION) == nullptr) {
      // A settings sheet that omits clubLeagueThreshold still yields 168, while no sheet at all
      // must yield 0. ReadSheets runs after this block and still loads the other sheets, such as
      // the logos.
      data->clubLeagueThreshold = data->minimumClubNameLength = data->maximumClubNameLength = 0;
      data->minimumClubDescriptionLength = data->maximumClubDescriptionLength = 0;
      data->BeforeEndNotificationHour = data->AfterEndNotificationHour = data->NotificationRandomDelay = 0;
      data->WeightedClubLeaguePrize = data->clubSearchDefaultTypeIsOpen = false;
      data->clubSearchFilterMinMembers = data->clubSearchFilterMaxMembers = 0;
    }
    data->ReadSheets(*config);
    if (const ConfigList* rows = config->GetSheetData(SETTINGS_SHEET_CONFIGURATION)) {
      // Each row overwrites both values, so the last row stands. A key missing there takes the
      // default given here: with 30 messages and a wait of 7 in the first row, and only 80
      // messages in the second, the result is 80 and 5.
      config_sheets::ForEachRow(SETTINGS_SHEET_CONFIGURATION, *rows, [&](const ConfigRow& row) {
        data->maxChatHistoryMessages = config->ExtractIntFromDictionary("clubMaxNumOfHistoryMessages", row, 50);
        data->clubChatPingWaitTime = config->ExtractIntFromDictionary("clubChatPingWaitTime", row, 5);
      });
    }
  }
  FillClubConfigurationData(data);
  FillClubsRequirementData();
}

// Gives an empty id while there is no PlayerData, so a result from here is not proof of a loaded
// player.
std::string CorvellClubManager::GetUserId() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

void CorvellClubManager::CreateClubServerModule() { clubServerModule = std::make_unique<CorvellClubServerModule>(this); }

void CorvellClubManager::CreateClubPersistencyModule() { clubPersistency = std::make_unique<CorvellClubPersistency>(this); }

// The handler is parsed before it replaces the old one, so clubRequirementsHandler does not point
// at a half-filled handler in between.
void CorvellClubManager::FillClubsRequirementData() {
  auto handler = std::make_unique<CorvellClubsRequirementsHandler>();
  handler->ParseRequirements();
  clubRequirementsHandler = std::move(handler);
}

int32_t CorvellClubManager::GetPlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

// Without the ReroraABTests instance the answer is false, which keeps clubs off until the test
// groups can be asked.
bool CorvellClubManager::ABTestEnabled() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(AB_TEST, {"A"});
}

// Loads the saved club values or postpones doing so. With the store ready it clears both read
// flags and arms the offline event checks of the two pages. Otherwise pendingRead stays set and
// the checks stay off, so they do not run against values that have not been loaded.
void CorvellClubManager::ReadInformation() {
  if (CorvellClubPersistency::StoreReady()) {
    if (clubPersistency) clubPersistency->ReadInformation();
    pendingRead = false;
    shouldReadInformation = false;
    checkOfflineEventsMainPage = true;
    checkOfflineEventsClubsPage = true;
    OnServerEventUpdate();
    return;
  }
  pendingRead = true;
  checkOfflineEventsMainPage = false;
  checkOfflineEventsClubsPage = false;
  // Repeated calls while the store is loading share one subscription. A second one would overwrite
  // the token, and the first could no longer be removed.
  if (!subscribedToUserData_) {
    subscribedToUserData_ = true;
    userDataToken_ = Prefs::OnUserDataLoaded().Subscribe([this] { OnUserDataLoaded(); });
  }
}

// Closes the subscription and lowers the flag before retrying, so ReadInformation can subscribe
// afresh if the store is still not ready.
void CorvellClubManager::OnUserDataLoaded() {
  Prefs::OnUserDataLoaded().Unsubscribe(userDataToken_);
  subscribedToUserData_ = false;
  ReadInformation();
}

std::string CorvellClubManager::ActivePage() const { return hooks().activePageName ? hooks().activePageName() : std::string(); }

// The name is compared literally, so it has to match what the activePageName hook returns. With
// the hook unbound the answer is false.
bool CorvellClubManager::IsInMainPage() { return ActivePage() == "MainPage"; }

bool CorvellClubManager::IsInClubsPage() { return hooks().clubPageActive && hooks().clubPageActive(); }

// An unbound screenFree counts as free and an unbound popupActive as no popup, so with neither
// bound a popup may be pushed.
bool CorvellClubManager::CanPushPopup() {
  const bool screenFree = !hooks().screenFree || hooks().screenFree();
  const bool popupUp = hooks().popupActive && hooks().popupActive();
  return screenFree && !popupUp;
}

void CorvellClubManager::ShowPopup(ClubPopup popup) {
  engine::Debug::Log("club popup: " + popup.title + (popup.clubName.empty() ? "" : " (" + popup.clubName + ")"));
  if (hooks().showPopup) hooks().showPopup(popup);
}

// Member always reads as a demotion and Captain as a promotion, whatever came before. ViceCaptain
// needs the previous role: up from Member, down from Captain. ViceCaptain from any other role ends
// in the warning branch.
void CorvellClubManager::ShowRoleChangedPopup(Role roleUpdate, Role prevRole, const RYClubs::ClubInfo& fromClub) {
  // The popup shares ownership of the logo, so the logo stays valid even if the club object goes
  // first.
  ClubPopup popup{"", "", "menu_ok", fromClub.LogoData, fromClub.Name, {}};
  if (roleUpdate == Role::Member) {
    popup.title = "clubs_demoted_title";
    popup.text = "clubs_demoted_desc";
  } else if (roleUpdate == Role::ViceCaptain && prevRole == Role::Member) {
    popup.title = "clubs_promoted_title";
    popup.text = "clubs_promoted_desc";
  } else if (roleUpdate == Role::ViceCaptain && prevRole == Role::Captain) {
    popup.title = "clubs_demoted_title";
    popup.text = "clubs_demoted_desc_vice";
  } else if (roleUpdate == Role::Captain) {
    popup.title = "clubs_promoted_title";
    popup.text = "clubs_promoted_captain_desc";
  } else {
    // A role this game does not name would open an empty popup.
    engine::Debug::LogWarning("Club role change to " + std::to_string(static_cast<int32_t>(roleUpdate)) +
                              " has no popup; none shown");
    return;
  }
  ShowPopup(std::move(popup));
}

// The caller hands over a raw logo pointer that the popup cannot own, so an equal logo is rebuilt
// from its server id. A null logo stays null. fromOnlineEvent chooses between the kick texts and
// the plain no-club texts.
void CorvellClubManager::ShowUserKickedPopup(const RYClubs::ClubLogoData* logo, const std::string& cName,
                                             bool fromOnlineEvent) {
  auto copy = logo != nullptr ? std::make_shared<CorvellClubsLogoData>(logo->CreateServerId()) : nullptr;
  ClubPopup popup = fromOnlineEvent ? ClubPopup{"clubs_kicked_title", "clubs_kicked_desc", "clubs_kicked_bt", copy, cName, {}}
                                    : ClubPopup{"clubs_no_club_title", "clubs_no_club_desc", "clubs_no_club_bt", copy, cName, {}};
  // The hook is looked up when the popup closes, not when it is built, so a hook unbound in the
  // meantime is simply skipped.
  popup.onClose = [] {
    if (hooks().showClubPage) hooks().showClubPage();
  };
  ShowPopup(std::move(popup));
}

void CorvellClubManager::ShowUserAcceptedInClubPopup(const RYClubs::ClubInfo& inClub) {
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance()) chat->justJoinedClub = true;
  // Entries for the joined club are settled and go. The test on e keeps null entries from being
  // dereferenced; they stay in the list.
  std::erase_if(userInvitesAndApplicationsReceived,
                [&](const std::shared_ptr<RYClubs::ClubEntryItem>& e) { return e && e->id == inClub.Id; });
  ShowPopup({"popup_joined_club_title", "popup_joined_club_main", "popup_joined_club_bt", inClub.LogoData, inClub.Name, [] {
               if (hooks().showClubPage) hooks().showClubPage();
             }});
}

void CorvellClubManager::ShowInviteReceivedToast(const std::string& fromUser, const RYClubs::ClubInfo& forClub) {
  // A club without a logo is announced with logo id 0.
  if (hooks().enqueueInviteNotice)
    hooks().enqueueInviteNotice(fromUser, forClub.Name, forClub.LogoData ? forClub.LogoData->CreateServerId() : 0);
}

void CorvellClubManager::OnServerEventUpdate() {
  if (hooks().refreshFooterBadge) hooks().refreshFooterBadge();
}

// Acts only on a kick from the player's current club. An event for another club, or a repeat after
// userClub was cleared, returns at once.
void CorvellClubManager::OnUserKickedFromClub(std::shared_ptr<RYClubs::ClubInfo> forClub) {
  if (!forClub || !userClub || userClub->Id != forClub->Id) return;
  // The information panel must not go on offering the club the player was removed from.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIClubInfoPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIClubInfoPanel>() : nullptr;
  if (panel != nullptr && panel->IsShown() && panel->GetDisplayedClubId() == userClub->Id)
    dynamic->Hide(panel, false);
  // Cleared only after the panel check, which reads its id. forClub is held by value, so the name
  // and logo used below survive even when both pointers share one object.
  userClub.reset();
  // The popup needs the main or clubs page with nothing in front. Otherwise the event is queued
  // and the footer badge refreshed. The in-club preference is refreshed here only when the popup
  // shows.
  if ((IsInMainPage() || IsInClubsPage()) && CanPushPopup()) {
    ShowUserKickedPopup(forClub->LogoData.get(), forClub->Name, true);
    RefreshUserIsInClubPref();
  } else {
    pendingServerEvents.emplace_back(RYClubs::ServerEventType::UserKicked, forClub);
    OnServerEventUpdate();
  }
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance()) {
    // Disconnecting comes first; otherwise messages arriving between the two calls could refill a
    // list that was just cleared.
    chat->DisconnectFromChat();
    chat->ClearAllMessages();
  }
}

void CorvellClubManager::OnUserClubInfoReceived(std::shared_ptr<RYClubs::ClubInfo> cInfo) {
  RYClubs::ClubManager::OnUserClubInfoReceived(std::move(cInfo));
  // cInfo has been moved away, so the hook gets the club the base class holds. If it holds none,
  // the hook is not called.
  if (userClub && hooks().userClubReceived) hooks().userClubReceived(*userClub, GetUserRole(GetUserId()));
}

std::shared_ptr<RYClubs::ClubLogoData> CorvellClubManager::GenerateDefaultLogo() {
  struct Row {
    int32_t pattern, patternColor1, patternColor2, frame, frameColor, icon, iconColor;
  };
  static constexpr Row rows[] = {{1, 2, 4, 6, 2, 7, 11}, {3, 7, 14, 2, 1, 1, 10}, {1, 10, 5, 3, 3, 3, 7}, {8, 5, 4, 8, 2, 4, 7}};
  // The result indexes a table of four rows, so the upper bound has to be exclusive, and adding a
  // row means raising it as well.
  const Row& r = rows[engine::Random::Range(0, 4)];
  return std::make_shared<CorvellClubsLogoData>(r.pattern, std::vector<int32_t>{r.patternColor1, r.patternColor2}, r.frame,
                                                std::vector<int32_t>{r.frameColor}, r.icon, std::vector<int32_t>{r.iconColor});
}

std::shared_ptr<RYClubs::ClubLogoData> CorvellClubManager::LogoFromStoredValue(int32_t value) {
  return std::make_shared<CorvellClubsLogoData>(value);
}

void CorvellClubManager::OnChatInfoReceived(const protocol::chat_info& chatInfo) {
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance()) chat->TryConnectToChat(chatInfo);
}

// Guest and player names come back whole, others are cut: with the separator #, striker_12#3456
// becomes striker_12, while Guest#77 stays. No club or an unknown id gives an empty string.
std::string CorvellClubManager::GetUserDisplayName(const std::string& userId) const {
  if (!userClub) return {};
  for (const RYClubs::MemberDatas& member : userClub->MembersList) {
    if (member.memberId != userId) continue;
    const std::string& name = member.displayName;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind(ServerConnection::kGuestPrefix, 0) == 0 || name.rfind(ServerConnection::kPlayerPrefix, 0) == 0)
      return name;
    // Cut at the configured separator, as every other player name is.
    ConfigurationManager* config = ConfigurationManager::Instance();
    const std::string separator = config != nullptr ? config->GetUsernameLimitCharacters() : std::string();
    return separator.empty() ? name : GameUtils::GetSubstringBeforeLastOcurrenceOf(name, separator);
  }
  return {};
}

// The flag says whether the rank has a badge of its own. Rank 1 maps to index 0, rank 3 to index
// 2, and ranks 4 and 50 both to the shared index 3. A badge list that is too short gives a null
// sprite but leaves the flag unchanged.
std::pair<std::shared_ptr<engine::Sprite>, bool> CorvellClubManager::GetLeagueBadge(int32_t rank) const {
  if (rank <= 0) return {nullptr, false};
  const size_t index = rank <= 3 ? static_cast<size_t>(rank - 1) : 3;
  return {index < leagueBadgeIcons.size() ? leagueBadgeIcons[index] : nullptr, rank <= 3};
}

std::shared_ptr<engine::Sprite> CorvellClubManager::GetLeagueIcon(int32_t league) const {
  // The sign is tested before the cast to size_t. An id outside the list gives null instead of a
  // read past its end.
  if (league < 0 || static_cast<size_t>(league) >= leagueIcons.size()) return nullptr;
  return leagueIcons[static_cast<size_t>(league)];
}

// A type other than InviteOnly or Closed takes the open key. With no localized hook the bare key
// is returned, such as clubs_type_closed.
std::string CorvellClubManager::GetLocalisedClubType(RYClubs::ClubInviteType inviteType) const {
  const char* name = inviteType == RYClubs::ClubInviteType::InviteOnly ? "inviteonly"
                     : inviteType == RYClubs::ClubInviteType::Closed   ? "closed"
                                                                        : "open";
  const std::string key = std::string("clubs_type_") + name;
  return hooks().localized ? hooks().localized(key) : key;
}
