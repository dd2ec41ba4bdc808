#pragma once
// The club manager's enumerations, kept in a small header so the records can
// name them; ClubManager re-exports them under its own name.

#include <cstdint>

namespace RYClubs {

enum class ClubInviteType : int32_t { Open = 0, InviteOnly = 1, Closed = 2 };
// Stored as integers in the preferences: the values are fixed.
enum class MemberRole : int32_t { Member = 1, ViceCaptain = 3, Captain = 4 };
enum class StatusType : int32_t { Locked = 0, Unlocked = 1, Disabled = 2 };
enum class ServerEventType : int32_t {
  UserKicked = 0,
  UserAppliedToClub = 1,
  ApplicationAccepted = 2,
  RoleChanged = 3,
  InviteReceived = 4
};
enum class NameValidation : int32_t {
  SUCCESS = 0,
  TOO_SHORT = 1,
  TOO_LONG = 2,
  EMPTY = 3,
  CONTAINS_PROFANITY = 4,
  INVALID = 5
};
enum class DescriptionValidation : int32_t {
  SUCCESS = 0,
  TOO_SHORT = 1,
  TOO_LONG = 2,
  EMPTY = 3,
  CONTAINS_PROFANITY = 4,
  INVALID = 5
};

enum class ClubLogoAssetType : int32_t {
  Color_Frame = 0,
  Color_Pattern = 1,
  Color_Icon = 2,
  Frame = 3,
  Pattern = 4,
  Icon = 5
};

}  // namespace RYClubs
