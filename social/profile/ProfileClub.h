#pragma once
// What a profile shows and checks of a club, and what it asks of the clubs:
// the player's club, the rules for joining one, and the requests the profile's
// club buttons send. The clubs feature answers through the hooks; unbound, the
// player has no club and nothing is sent.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"

namespace engine {
class GameObject;
}  // namespace engine

struct ProfileClubMember {
  std::string id;
  uint64_t totalCoins = 0;
  // The club manager's role: member 1, vice-captain 3, captain 4.
  int32_t role = 1;
};

struct ProfileClub {
  // The club manager's invite types.
  enum class InviteType : int32_t { Open = 0, InviteOnly = 1, Closed = 2 };

  std::string id;
  std::string name;
  // The club's logo as the server packs it; none for a club without one.
  std::optional<int32_t> badge;
  // Room for one more member.
  bool invites = false;
  // Joined by invitation or application only.
  bool closed = false;
  // The demanded values of its join requirements; server clubs carry exactly one.
  std::vector<int32_t> requirementIds;
  InviteType inviteType = InviteType::Open;
  std::string countryCode;
  std::vector<ProfileClubMember> members;
};

struct ProfileClubs {
  // The club manager's roles a profile can give.
  enum class Role : int32_t { Member = 1, ViceCaptain = 3 };
  // The club feature for the player.
  enum class Status : int32_t { Locked = 0, Unlocked = 1, Disabled = 2 };

  struct Hooks {
    FK_HOOKS_OF("ProfileClubs::Hooks", Quillon::Core::Area::kClubs);
    // The player's club, if any.
    FK_HOOK(userClub, std::optional<ProfileClub>());
    FK_HOOK(status, Status());
    // The configured level clubs open at, and the most members a club takes.
    FK_HOOK(unlockLevel, int32_t());
    FK_HOOK(maxMembers, int32_t());
    // A club's record when known; an unknown one is asked for and comes through `watch`.
    FK_HOOK(knownClub, std::optional<ProfileClub>(const std::string& clubId));
    // Draws a club's logo (the default logo for none) into an object carrying the clubs' logo drawer.
    FK_HOOK(showLogo, void(engine::GameObject& logo, const ProfileClub* club));
    // The answers to the player's invitations while a profile is up (true: all invited).
    // Answers how to stop listening.
    FK_HOOK(watchInvites, std::function<void()>(const std::function<void(bool)>& onInvited));
    // The level clubs open at while the player is below it; none once they are open.
    FK_HOOK(lockedBelowLevel, std::optional<int32_t>());
    // Whether a join checks the club's requirement against the player.
    FK_HOOK(checksRequirements, bool());
    // Whether the player meets a requirement, given as its demanded value.
    FK_HOOK(meetsRequirement, bool(int32_t value));
    // Whether the player may join a club of that region.
    FK_HOOK(regionAllowed, bool(const std::string& clubRegion));
    // The clubs' news while a profile is up: each club record that arrives and
    // each request's error code. Answers how to stop listening.
    FK_HOOK(watch, std::function<void()>(const std::function<void(const ProfileClub&)>& onClub,
                                         const std::function<void(int32_t)>& onError));
    // Asks for a club's record; false when there is no club server to ask.
    FK_HOOK(requestClub, bool(const std::string& clubId));
    FK_HOOK(invite, void(const std::string& clubId, const std::string& userId, const std::string& displayName));
    // Joins an open club, or applies to it.
    FK_HOOK(join, void(const ProfileClub& club, bool apply));
    FK_HOOK(kick, void(const std::string& clubId, const std::string& userId));
    FK_HOOK(makeCaptain, void(const std::string& clubId, const std::string& userId));
    FK_HOOK(setRole, void(const std::string& clubId, const std::string& userId, Role role));
  };
  static Hooks& hooks();
};
