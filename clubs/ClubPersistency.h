#pragma once
// A few club facts kept between runs, so the next run can tell what changed
// while the game was closed, and the seen counts of the club badges.

#include <cstdint>
#include <string>
#include <vector>

#include "clubs/ClubTypes.h"

namespace RYClubs {

class ClubManager;

class ClubPersistency {
 public:
  static constexpr const char* PP_CLUB = "inaclub";
  static constexpr const char* PP_LOGO = "clogo";
  static constexpr const char* PP_CNAME = "cname";
  static constexpr const char* PP_INV_COUNT = "cinvt";
  static constexpr const char* PP_REQ_COUNT = "creq";
  static constexpr const char* PP_ROLE = "role";
  static constexpr const char* PP_MSG_ID = "clubMessageIds";

  MemberRole lastSessionRole = MemberRole::Member;
  bool lastSessionWasInAClub = false;
  std::string lastSessionClubName;
  int32_t lastSessionClubLogo = 0;
  int32_t lastSessionInvCount = 0;
  int32_t lastSessionReqCount = 0;
  bool hasLastSessiondata = false;
  ClubManager* managerRef = nullptr;

  explicit ClubPersistency(ClubManager* manager) : managerRef(manager) {}
  virtual ~ClubPersistency() = default;

  virtual void ReadInformation();
  virtual void SaveMessageId(const std::vector<std::string>& ids);
  virtual std::vector<std::string> GetMessageIds();
  virtual void RemoveMessageIds();
  // The base stores in the engine's key-value store and saves at once.
  virtual void SaveIntoPlayerPref(const std::string& key, int32_t value);
  virtual void SaveIntoPlayerPref(const std::string& key, const std::string& value);
  virtual int32_t ReadFromPlayerPref(const std::string& key, int32_t defaultValue);
  virtual std::string ReadFromPlayerPref(const std::string& key, const std::string& defaultValue);
  virtual void RemoveFromPlayerPref(const std::string& key);

  void UpdateIsInClubPref();
  void UpdateLogoPref();
  void UpdateClubNamePref();
  void UpdateRolePref();
  void UpdateInviteCountPref(int32_t inviteCount);
  void UpdateApplicationCountPref(int32_t applicationCount);
  void UpdateAllPref();
  void UpdateLastSessionRole(MemberRole currentRole) { lastSessionRole = currentRole; }
  void ResetOnUserChange() { hasLastSessiondata = false; }

  bool HasLastSessionPendingEvent(ServerEventType forType) const;
};

}  // namespace RYClubs
