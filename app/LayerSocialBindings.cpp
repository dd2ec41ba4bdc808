/*
 * Fills the hook tables of the friend rows, the profile header and the profile's club buttons with
 * functions that reach the challenge tiers page, the badge helper and the club manager.
 * BindLayerSocial runs the three binders, which only store callables; managers are looked up when
 * a hook is called, so binding may come before they exist. Club data crosses as ProfileClub copies
 * made by ProfileClubOf. Badge art crosses through bridge listeners held in one static map, which
 * an engine reset empties.
 */
#include "app/LayerSocialBindings.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/tiers/UIChallengeTiersPage.h"
#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubEntryItem.h"
#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/ClubRequirementsHandler.h"
#include "clubs/ClubServerModule.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/UIClubLogo.h"
#include "engine/GameObject.h"
#include "engine/Engine.h"
#include "events/ProfileBadgesHelper.h"
#include "protocol/club_records.pb.h"
#include "protocol/friends.pb.h"
#include "ranks/UILeaderboardItem.h"
#include "social/friends/UIFriendItem.h"
#include "social/panels/UIFacebookInviteRewardPanel.h"
#include "social/profile/ProfileBadge.h"
#include "social/profile/ProfileClub.h"
#include "social/profile/UIUserDataHeader.h"

namespace freekick::app {
namespace {

// ---------------------------------------------------------------- friends and the career

void ShowTiersForFriend(const protocol::friend_info& friendInfo, const std::string& from) {
  UIChallengeTiersPage::ShowForFriend(friendInfo, from);
}

void BindFriendRows() {
  UIFriendItem::Hooks& rows = UIFriendItem::hooks();
  rows.showTiersForFriend = ShowTiersForFriend;
  // Answers true just when this user was the friend being challenged, and forgets them then. With
  // "a" challenged, dropping "b" answers false and leaves "a" in place.
  rows.dropChallengedFriend = [](const std::string& userId) {
    std::optional<protocol::friend_info>& challenging = UIChallengeTiersPage::ChallengingFriendInfo;
    if (!challenging || challenging->user_id() != userId) return false;
    challenging.reset();
    return true;
  };
  rows.rowsClickable = [] { return UILeaderboardItem::CLICKABLE; };
  UIFacebookInviteRewardPanel::hooks().showTiersForFriend = ShowTiersForFriend;
}

// ---------------------------------------------------------------- the profile's badges

// The events' helper knows its listeners by address: each item of a profile's
// strip gets a listener of the helper's kind for each badge it asks for.
class BadgeArtBridge final : public ProfileBadgesHelper::IProfileBadgeHelperListener {
 public:
  // The target is borrowed, and its callback goes through without a check. A listener must
  // therefore outlive its bridge, or be released through freeBadgeArt first.
  explicit BadgeArtBridge(IProfileBadgeListener* target) : target_(target) {}
  void OnProfileBadgeRamDataReady(const ProfileBadgesHelper::ProfileBadgeRamData& data) override {
    target_->OnProfileBadgeRamDataReady(ProfileBadgeArt{data.badgeSprite});
  }
  // The helper's interface asks for this method too, but a profile's strip requests badges only,
  // so cup data is dropped.
  void OnCupRamDataReady(const ProfileBadgesHelper::CupRamData&) override {}

 private:
  IProfileBadgeListener* target_;
};

using BridgeKey = std::pair<const IProfileBadgeListener*, int32_t>;

// One bridge for each pair of listener and badge id: a listener asking for badges 3 and 7 owns
// two. The unique_ptr keeps a bridge's address fixed while the map changes, which matters because
// the helper is handed that address.
std::map<BridgeKey, std::unique_ptr<BadgeArtBridge>>& Bridges() {
  // Both statics are set up on the first call. The comma expression registers the reset callback
  // once and yields true just to give the flag a value.
  static std::map<BridgeKey, std::unique_ptr<BadgeArtBridge>> bridges;
  // The helper goes with the engine, and so do the listeners it held.
  static const bool reset = (engine::OnEngineReset([] { bridges.clear(); }), true);
  (void)reset;
  return bridges;
}

void BindProfileBadges() {
  UIUserDataHeader::Hooks& header = UIUserDataHeader::hooks();
  header.badgeArtLoaded = [](int32_t id) {
    // The instance is tested first, so the load query is not made while there is no helper.
    return ProfileBadgesHelper::Get() != nullptr && ProfileBadgesHelper::IsProfileBadgeRamDataLoaded(id);
  };
  // Returns the art when the helper has it at hand. An empty result means either that there is no
  // helper or listener, or that the art is to come later through the listener.
  header.requestBadgeArt = [](int32_t id, IProfileBadgeListener* listener, int32_t quantity) -> std::optional<ProfileBadgeArt> {
    ProfileBadgesHelper* helper = ProfileBadgesHelper::Get();
    if (helper == nullptr || listener == nullptr) return std::nullopt;
    // The lookup creates an empty slot for a new pair. A repeated request finds the bridge already
    // there and passes the same address to the helper.
    std::unique_ptr<BadgeArtBridge>& bridge = Bridges()[BridgeKey{listener, id}];
    if (!bridge) bridge = std::make_unique<BadgeArtBridge>(listener);
    const std::optional<ProfileBadgesHelper::ProfileBadgeRamData> data = helper->GetOrRequestProfileBadgeRamData(id, bridge.get(), quantity);
    if (!data) return std::nullopt;
    return ProfileBadgeArt{data->badgeSprite};
  };
  header.freeBadgeArt = [](int32_t id, const IProfileBadgeListener* listener) {
    auto& bridges = Bridges();
    const auto found = bridges.find(BridgeKey{listener, id});
    if (found == bridges.end()) return;
    // The helper is told before the erase, because the erase destroys the bridge whose address it
    // is given. With the helper gone the bridge is still dropped, and an unknown pair has returned
    // already.
    if (ProfileBadgesHelper* helper = ProfileBadgesHelper::Get()) helper->FreeProfileBadgeRamData(id, found->second.get());
    bridges.erase(found);
  };
}

// ---------------------------------------------------------------- the profile's club buttons

ProfileClub ProfileClubOf(const RYClubs::ClubInfo& info) {
  // Everything is copied by value, so the result stays usable after the club record changes, but
  // it does not follow those changes.
  ProfileClub club;
  club.id = info.Id;
  club.name = info.Name;
  // Without logo data the badge stays unset, and showLogo and join both test for that.
  if (info.LogoData) club.badge = info.LogoData->CreateServerId();
  club.invites = info.CanInviteNewMembers();
  club.closed = info.ClubType == RYClubs::ClubInviteType::Closed;
  club.requirementIds = info.RequirementIds;
  // The cast goes by number, so both enums must keep the same values; reordering one would change
  // the meaning without a compile error. The members' roles below also travel as plain numbers.
  club.inviteType = static_cast<ProfileClub::InviteType>(static_cast<int32_t>(info.ClubType));
  club.countryCode = info.CountryCode;
  for (const RYClubs::MemberDatas& member : info.MembersList)
    club.members.push_back(ProfileClubMember{member.memberId, member.totalCoins, static_cast<int32_t>(member.role)});
  return club;
}

// Null when the manager is missing or gives no server module, so each caller tests the result
// before sending anything.
RYClubs::ClubServerModule* ClubServer() {
  RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  return clubs != nullptr ? clubs->ServerModule() : nullptr;
}

// Each hook picks its own fallback for a missing manager: most refuse or return empty, while
// regionAllowed lets the club through.
void BindProfileClubs() {
  ProfileClubs::Hooks& clubs = ProfileClubs::hooks();
  clubs.userClub = []() -> std::optional<ProfileClub> {
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    if (manager == nullptr || !manager->UserClub()) return std::nullopt;
    return ProfileClubOf(*manager->UserClub());
  };
  clubs.status = [] {
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    // Another cast by number: ProfileClubs::Status must keep the values of the manager's own
    // status.
    return manager != nullptr ? static_cast<ProfileClubs::Status>(static_cast<int32_t>(manager->ClubFeatureStatus))
                              : ProfileClubs::Status::Disabled;
  };
  clubs.unlockLevel = [] {
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    const RYClubs::ClubConfigurationData* settings = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
    // Zero stands for a configuration that is not there, not for a level read from it.
    return settings != nullptr ? settings->UnlockLevel : 0;
  };
  clubs.maxMembers = [] {
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    const RYClubs::ClubConfigurationData* settings = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
    return settings != nullptr ? settings->ClubMaxMemberCount : 0;
  };
  clubs.knownClub = [](const std::string& clubId) -> std::optional<ProfileClub> {
    RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    // The shared pointer keeps the record alive while it is copied. A null result gives no club
    // for now, and the caller has to ask again or watch for it.
    const std::shared_ptr<RYClubs::ClubInfo> info = manager != nullptr ? manager->GetOrRequestClubInfo(clubId) : nullptr;
    if (!info) return std::nullopt;
    return ProfileClubOf(*info);
  };
  clubs.showLogo = [](engine::GameObject& holder, const ProfileClub* club) {
    RYClubs::UIClubLogo* logo = holder.GetComponent<RYClubs::UIClubLogo>();
    if (logo == nullptr) return;
    // A null club and a club without a badge take the same path: Setup still runs, with no logo
    // data, instead of being skipped.
    if (club != nullptr && club->badge) logo->Setup(std::make_shared<CorvellClubsLogoData>(*club->badge), false);
    else logo->Setup(nullptr, false);
  };
  // Hands back the function that ends the subscription. Without a manager that function is empty,
  // and calling an empty std::function throws, so the caller must test it first.
  clubs.watchInvites = [](const std::function<void(bool)>& onInvited) -> std::function<void()> {
    RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    if (manager == nullptr) return {};
    const engine::EventToken token = manager->onUserInvitedToClub.Subscribe(onInvited);
    // Only the token is captured and the manager is looked up again, so ending the watch after the
    // manager has gone does nothing.
    return [token] {
      if (RYClubs::ClubManager* current = RYClubs::ClubManager::Get()) current->onUserInvitedToClub.Unsubscribe(token);
    };
  };
  // An empty result means unlocked, or no manager to ask. Zero means locked with no configuration
  // to name the level.
  clubs.lockedBelowLevel = []() -> std::optional<int32_t> {
    RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    if (manager == nullptr || manager->ClubUnlocked()) return std::nullopt;
    const RYClubs::ClubConfigurationData* settings = manager->CurrentConfiguration();
    return settings != nullptr ? settings->UnlockLevel : 0;
  };
  clubs.checksRequirements = [] {
    // The cast gives null for a missing server and for one of another kind, and both count as not
    // checking requirements.
    const auto* corvell = dynamic_cast<const CorvellClubServerModule*>(ClubServer());
    return corvell != nullptr && corvell->ClubSearchSettings().enable_winnings();
  };
  clubs.meetsRequirement = [](int32_t value) {
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    RYClubs::ClubRequirementsHandler* requirements = manager != nullptr ? manager->RequirementsHandler() : nullptr;
    // The handler validates ids, not values, so the value is turned into its id first. Without a
    // handler the requirement counts as unmet.
    return requirements != nullptr && requirements->IsRequirementValid(std::vector<int32_t>{requirements->GetIDFromValue(value)});
  };
  clubs.regionAllowed = [](const std::string& clubRegion) {
    const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    return manager == nullptr || manager->IsRegionValid(clubRegion);
  };
  clubs.watch = [](const std::function<void(const ProfileClub&)>& onClub,
                   const std::function<void(int32_t)>& onError) -> std::function<void()> {
    RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
    if (manager == nullptr) return {};
    const engine::EventToken error = manager->onRequestError.Subscribe(onError);
    // onClub is captured by copy because the subscription outlives this call. The returned
    // function ends both subscriptions together.
    const engine::EventToken info =
        manager->onClubInfoReceived.Subscribe([onClub](const RYClubs::ClubInfo& club) { onClub(ProfileClubOf(club)); });
    return [error, info] {
      if (RYClubs::ClubManager* current = RYClubs::ClubManager::Get()) {
        current->onRequestError.Unsubscribe(error);
        current->onClubInfoReceived.Unsubscribe(info);
      }
    };
  };
  // True means the request was handed to the server module, not that the club was found; a club
  // that arrives is reported through watch.
  clubs.requestClub = [](const std::string& clubId) {
    RYClubs::ClubServerModule* server = ClubServer();
    if (server == nullptr) return false;
    server->RequestClubData(clubId);
    return true;
  };
  clubs.invite = [](const std::string& clubId, const std::string& userId, const std::string& displayName) {
    if (RYClubs::ClubServerModule* server = ClubServer())
      server->RequestInviteUserToClub(clubId, {RYClubs::UserInviteData{userId, displayName}});
  };
  clubs.join = [](const ProfileClub& club, bool apply) {
    RYClubs::ClubServerModule* server = ClubServer();
    if (server == nullptr) return;
    // The server's clubs carry its own logo layout; the logo goes back as it came.
    std::optional<CorvellClubsLogoData> logo;
    if (club.badge) logo.emplace(*club.badge);
    // Points into the local optional above, so it is valid only until this function returns; null
    // means the club came without a badge.
    const RYClubs::ClubLogoData* logoData = logo ? &*logo : nullptr;
    if (apply) server->RequestApplyToClub(club.id, logoData);
    else server->RequestJoinClub(club.id, logoData);
  };
  clubs.kick = [](const std::string& clubId, const std::string& userId) {
    if (RYClubs::ClubServerModule* server = ClubServer()) server->RequestKickUserFromClub(clubId, userId);
  };
  clubs.makeCaptain = [](const std::string& clubId, const std::string& userId) {
    if (RYClubs::ClubServerModule* server = ClubServer()) server->RequestTransferLeadership(clubId, userId);
  };
  clubs.setRole = [](const std::string& clubId, const std::string& userId, ProfileClubs::Role role) {
    // Every role but ViceCaptain becomes Member, so a captain cannot be named here; makeCaptain
    // transfers the leadership instead.
    const RYClubs::MemberRole given = role == ProfileClubs::Role::ViceCaptain ? RYClubs::MemberRole::ViceCaptain : RYClubs::MemberRole::Member;
    if (RYClubs::ClubServerModule* server = ClubServer()) server->RequestSetUserRole(clubId, userId, given);
  };
}

}  // namespace

// The three binders fill separate hook tables, so their order does not matter, and running them
// again just replaces the callables.
void BindLayerSocial(UnwiredList& /*waiting*/) {
  BindFriendRows();
  BindProfileBadges();
  BindProfileClubs();
}

}  // namespace freekick::app
