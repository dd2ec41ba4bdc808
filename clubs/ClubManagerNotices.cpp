// Club notices: shown at once on a page that may show them, else queued and
// shown one per frame; and what changed while the game was closed.

#include "clubs/ClubManager.h"

namespace RYClubs {

void ClubManager::OnUserKickedFromClub(std::shared_ptr<ClubInfo> forClub) {
  if (!forClub || !userClub || userClub->Id != forClub->Id) return;
  // The club is dropped at once, even if the notice has to wait. The argument keeps the name and
  // logo available for the popup.
  userClub.reset();
  if (IsInMainPage() && CanPushPopup()) {
    ShowUserKickedPopup(forClub->LogoData.get(), forClub->Name, true);
    RefreshUserIsInClubPref();
    return;
  }
  // The stored club state is refreshed when the notice is shown, not here. If the game closes
  // first, the next session can still find the difference and report it.
  pendingServerEvents.emplace_back(ServerEventType::UserKicked, forClub);
  OnServerEventUpdate();
}

void ClubManager::OnUserAppliedToClub(std::shared_ptr<ClubInfo> forClub) {
  if (!forClub || !userClub || userClub->Id != forClub->Id) return;
  // A zero timer lets the request through now instead of after the rest of its period.
  reloadClubApplicationsTimer = 0.0f;
  TryRequestListOfApplicationForClub();
}

void ClubManager::OnApplicationToClubAccepted(std::shared_ptr<ClubInfo> forClub) {
  // A player who already has a club ignores the acceptance, so a late one cannot replace the
  // current club.
  if (!forClub || userClub) return;
  OnUserClubInfoReceived(forClub);
  if (IsInMainPage() && CanPushPopup()) {
    ShowUserAcceptedInClubPopup(*forClub);
    RefreshUserIsInClubPref();
    return;
  }
  pendingServerEvents.emplace_back(ServerEventType::ApplicationAccepted, forClub);
  OnServerEventUpdate();
}

void ClubManager::OnRoleChanged(std::shared_ptr<ClubInfo> updatedClubInfo) {
  if (!updatedClubInfo || !userClub || userClub->Id != updatedClubInfo->Id) return;
  const std::string me = GetUserId();
  // The old role has to be read before the new club data is taken over below; afterwards both
  // reads would give the same role.
  const MemberRole previous = userClub->GetUserRole(me);
  const MemberRole now = updatedClubInfo->GetUserRole(me);
  OnUserClubInfoReceived(updatedClubInfo);
  // With an unchanged role the other club data has still been updated; just the notice is skipped.
  if (previous == now) return;
  if (IsInClubsPage() && CanPushPopup()) {
    ShowRoleChangedPopup(now, previous, *updatedClubInfo);
    StorePref(&ClubPersistency::UpdateRolePref);
    return;
  }
  pendingServerEvents.emplace_back(ServerEventType::RoleChanged, RoleChange{now, previous, updatedClubInfo});
  OnServerEventUpdate();
}

// An invitation is known by its sender and its club together. The same pair arriving again is
// dropped, while a second sender inviting to the same club is listed as well.
void ClubManager::OnInviteReceived(const ClubSearchItemInvite& inviteData, std::shared_ptr<ClubInfo> forClub) {
  if (!forClub) return;
  for (const std::shared_ptr<ClubEntryItem>& entry : userInvitesAndApplicationsReceived) {
    if (const auto* invite = dynamic_cast<const ClubSearchItemInvite*>(entry.get())) {
      if (invite->userFromId == inviteData.userFromId && invite->id == inviteData.id) return;
    } else if (dynamic_cast<const ClubSearchItemPendingJoin*>(entry.get()) != nullptr && entry->id == inviteData.id) {
      // An invitation to a club the player applied to may mean the player is in it now.
      if (clubServerModule) clubServerModule->RequestUserClubData(GetUserId());
    }
  }
  // This check follows the loop, so a player in a club can still cause the club data request above
  // but gets no new entry.
  if (userClub) return;
  if (IsInMainPage()) {
    ShowInviteReceivedToast(inviteData.userFromName, *forClub);
  } else {
    pendingServerEvents.emplace_back(ServerEventType::InviteReceived, InviteNotice{inviteData.userFromName, forClub});
  }
  // Added after the loop, since growing the vector inside it would invalidate the iterators. The
  // event below is raised whether the toast was shown or queued.
  userInvitesAndApplicationsReceived.push_back(std::make_shared<ClubSearchItemInvite>(inviteData));
  onInviteReceived(inviteData.userFromName, *forClub);
  OnServerEventUpdate();
}

// Handles at most one notice per call, and does so in arrival order. On the main page, a role
// change followed by a kick shows neither until the club page opens.
void ClubManager::CheckPendingEvents() {
  if (pendingServerEvents.empty()) return;
  const bool clubsPage = IsInClubsPage();
  const bool headIsRole = pendingServerEvents.front().first == ServerEventType::RoleChanged;
  if (headIsRole) {
    // A role change waits for the club page, and holds the notices behind it.
    if (!clubsPage || !CanPushPopup()) return;
    // Copied out first, because removing the head destroys the element it came from.
    const RoleChange change = std::get<RoleChange>(pendingServerEvents.front().second);
    pendingServerEvents.pop_front();
    if (change.club) ShowRoleChangedPopup(change.newRole, change.previousRole, *change.club);
    StorePref(&ClubPersistency::UpdateRolePref);
    OnServerEventUpdate();
    return;
  }
  if (!(clubsPage || IsInMainPage()) || !CanPushPopup()) return;
  const PendingEvent head = pendingServerEvents.front();
  pendingServerEvents.pop_front();
  switch (head.first) {
    case ServerEventType::InviteReceived: {
      // The type and the stored alternative must match: std::get throws if a notice was queued
      // with the wrong payload.
      const InviteNotice& notice = std::get<InviteNotice>(head.second);
      if (notice.club) ShowInviteReceivedToast(notice.fromUser, *notice.club);
      OnServerEventUpdate();
      break;
    }
    case ServerEventType::ApplicationAccepted: {
      const std::shared_ptr<ClubInfo>& club = std::get<std::shared_ptr<ClubInfo>>(head.second);
      if (club) ShowUserAcceptedInClubPopup(*club);
      OnServerEventUpdate();
      RefreshUserIsInClubPref();
      break;
    }
    case ServerEventType::UserKicked: {
      const std::shared_ptr<ClubInfo>& club = std::get<std::shared_ptr<ClubInfo>>(head.second);
      if (club) ShowUserKickedPopup(club->LogoData.get(), club->Name, true);
      OnServerEventUpdate();
      RefreshUserIsInClubPref();
      break;
    }
    default:
      break;
  }
}

// Compares the state stored by the last session with the present one. Each of the two checks runs
// once and then clears its flag, whether or not it found a difference.
void ClubManager::CheckOfflinePendingEvents() {
  if (!clubPersistency || !clubPersistency->hasLastSessiondata) return;
  if (checkOfflineEventsMainPage && (IsInClubsPage() || IsInMainPage()) && CanPushPopup()) {
    if (clubPersistency->lastSessionWasInAClub && !userClub) {
      const std::shared_ptr<ClubLogoData> logo = LogoFromStoredValue(clubPersistency->lastSessionClubLogo);
      // The club itself is gone, so the popup is built from the stored name and logo; false marks
      // the removal as one that happened offline.
      ShowUserKickedPopup(logo.get(), clubPersistency->lastSessionClubName, false);
      OnServerEventUpdate();
      RefreshUserIsInClubPref();
    } else if (!clubPersistency->lastSessionWasInAClub && userClub) {
      ShowUserAcceptedInClubPopup(*userClub);
      OnServerEventUpdate();
      RefreshUserIsInClubPref();
    }
    checkOfflineEventsMainPage = false;
  }
  // Role changes have their own flag because they need the club page. The first check may be done
  // on the main page long before this one can run.
  if (checkOfflineEventsClubsPage && IsInClubsPage() && CanPushPopup()) {
    if (userClub) {
      const MemberRole current = GetUserRole(GetUserId());
      if (current != clubPersistency->lastSessionRole) {
        ShowRoleChangedPopup(current, clubPersistency->lastSessionRole, *userClub);
        StorePref(&ClubPersistency::UpdateRolePref);
      }
      // The current role becomes the last known one even without a popup, so later comparisons
      // start from it.
      clubPersistency->UpdateLastSessionRole(current);
      OnServerEventUpdate();
    }
    checkOfflineEventsClubsPage = false;
  }
}

// Covers both sources: notices queued in this session and differences from the last session that
// have not been shown yet.
bool ClubManager::HasPendingEvent(ServerEventType forType) const {
  for (const PendingEvent& event : pendingServerEvents)
    if (event.first == forType) return true;
  return clubPersistency != nullptr && clubPersistency->HasLastSessionPendingEvent(forType);
}

int32_t ClubManager::GetPendingInvitesCount() const {
  if (ClubFeatureStatus != StatusType::Unlocked || userClub) return 0;
  int32_t count = 0;
  // The list holds the player's own applications as well, so entries are counted by type.
  for (const std::shared_ptr<ClubEntryItem>& entry : userInvitesAndApplicationsReceived)
    if (dynamic_cast<const ClubSearchItemInvite*>(entry.get()) != nullptr) ++count;
  return count;
}

// Stores the present number of invitations as seen; what arrives later counts as new against it.
void ClubManager::UpdateInviteCountPref() {
  if (clubPersistency) clubPersistency->UpdateInviteCountPref(GetPendingInvitesCount());
  OnServerEventUpdate();
}

void ClubManager::UpdateApplicationCountPref() {
  // Counts people rather than entries, so a user who appears twice in the list adds one.
  if (clubPersistency) clubPersistency->UpdateApplicationCountPref(DistinctApplicants());
  OnServerEventUpdate();
}

void ClubManager::OnClubPageOpened() {
  if (clubPersistency) clubPersistency->UpdateAllPref();
}

}  // namespace RYClubs
