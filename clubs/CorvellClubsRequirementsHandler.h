#pragma once
// Club join requirements from the "clubsRequirements" sheet, measured in the
// player's total match winnings.

#include <cstdint>
#include <memory>

#include "clubs/ClubRequirementsHandler.h"

class ConfigurationArchive;

// A chosen winnings requirement as the club pages describe it.
struct WinningsRequirement {
  enum class WinningType : int32_t { DefinedValue = 0, AnyValue = 1, UsersWinnings = 2 };
  int32_t requirementIndex = 0;
  WinningType winningType = WinningType::AnyValue;
  int32_t amount = 0;
};

class CorvellClubsRequirementsHandler : public RYClubs::ClubRequirementsHandler {
 public:
  static constexpr const char* SHEET_CONFIGURATION = "clubsRequirements";

  void ParseRequirements() override;
  // The same from a given configuration and client version id (tests, the manager).
  void ParseRequirements(const ConfigurationArchive& archive, int32_t clientVersionId);
  std::unique_ptr<RYGameEvents::GameEventTriggerData> CreateEventTriggerData() override;

  int32_t GetMaximumRequirementValue() const;
  // The bracket the player's winnings reach.
  int32_t GetUserWinningsMaxValue() const;
  // The bracket `winnings` reach: the largest value at or below them, 0 below the smallest.
  int32_t WinningsBracket(uint64_t winnings) const;
};
