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

struct ProfileClub {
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
};

struct ProfileClubs {
  // The club manager's roles a profile can give.
  enum class Role : int32_t { Member = 1, ViceCaptain = 3 };

  struct Hooks {
    FK_HOOKS_OF("ProfileClubs::Hooks", Quillon::Core::Area::kClubs);
    // The player's club, if any.
    FK_HOOK(userClub, std::optional<ProfileClub>());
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
