#pragma once
// One opponent as the client knows it: real or computer, the id the server
// knows it by, a borrowed avatar (another player's profile it shows instead of
// its own), the names, the level and, for a computer, its difficulty.

#include <cstdint>
#include <string>

#include "match/control/Rerora.h"

class OtherUserRepresentation {
 public:
  OtherUserRepresentation(bool isBot_, std::string userId, std::string fakeAvatarId, std::string realDisplayName,
                          std::string fakeAvatarDisplayName, int32_t level)
      : isBot(isBot_),
        HasFakeAvatar(!fakeAvatarId.empty()),
        UserId(std::move(userId)),
        FakeAvatarId(std::move(fakeAvatarId)),
        RealDisplayName(std::move(realDisplayName)),
        FakeAvatarDisplayName(std::move(fakeAvatarDisplayName)),
        Level(level) {}

  // Exact names; anything else plays as medium.
  void SetupBotDifficulty(const std::string& difficulty) {
    BotAiSkillLevel = ::Rerora::Rerora::AISkillLevelFromName(difficulty);
  }

  bool isBot = false;
  bool HasFakeAvatar = false;
  std::string UserId;
  std::string FakeAvatarId;
  std::string RealDisplayName;
  std::string FakeAvatarDisplayName;
  int32_t Level = 0;
  ::Rerora::Rerora::AISkillLevel BotAiSkillLevel = ::Rerora::Rerora::AISkillLevel::very_easy;
};
