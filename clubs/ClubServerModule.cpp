/*
 * Filters an invitation's users so that a user id passes once until ResetInvitedUsersThisSession
 * is called.
 */
#include "clubs/ClubServerModule.h"

namespace RYClubs {

bool ClubServerModule::IsUserAlreadyBeenInvitedInThisSession(const std::string& userId) const {
  for (const UserInviteData& user : alreadyInvitedUsersThisSession)
    if (user.userId == userId) return true;
  return false;
}

std::vector<UserInviteData> ClubServerModule::TakeNewInvitees(const std::vector<UserInviteData>& users) {
  invitedUsers.clear();
  for (const UserInviteData& user : users) {
    if (IsUserAlreadyBeenInvitedInThisSession(user.userId)) continue;
    invitedUsers.push_back(user);
    // Noting the user inside the loop also drops a repeated id within the same call.
    alreadyInvitedUsersThisSession.push_back(user);
  }
  return invitedUsers;
}

}  // namespace RYClubs
