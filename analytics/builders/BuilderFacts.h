#pragma once
// What the builders read of the game at send time (the mode flags, the
// player's look, ball and skills, the computer opponent, the career stage,
// the in-stadium adverts). The builders sit below the features, so the
// composition root answers these; an unset answer reads as nothing known.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Services::Analytics::Events {

struct BallStats {
  std::string id;  // decimal text
  int32_t accuracy = 0;
  int32_t curve = 0;
  int32_t power = 0;
};

// The levels of the four skills.
struct SkillLevels {
  int32_t accuracy = 0;
  int32_t curve = 0;
  int32_t power = 0;
  int32_t gloves = 0;
};

struct CareerStageFacts {
  int32_t id = 0;
  int32_t starsWon = 0;
};

struct StadiumAdsFacts {
  std::string abTestGroup;
  bool activeAds = false;
  std::vector<float> loadingTimes;  // seconds, in the SDK's order
  bool isTestMode = false;
};

struct BuilderFacts {
  std::function<bool()> inCareerMode;
  std::function<bool()> inSpecialEventMode;
  // The tag of the equipped skin, the striker's or the keeper's.
  std::function<std::string(bool striker)> equippedSkin;
  std::function<int32_t()> equippedTrail;
  std::function<BallStats()> currentBall;
  std::function<SkillLevels()> skillLevels;
  // The current opponent's bot level name; nothing when there is no current opponent.
  std::function<std::optional<std::string>()> opponentDifficulty;
  // The opponent's hits as the in-match page counts them.
  std::function<int32_t()> opponentHits;
  // Nothing when the game has no current career stage.
  std::function<std::optional<CareerStageFacts>()> currentCareerStage;
  std::function<StadiumAdsFacts()> stadiumAds;
  std::function<int32_t()> playerLevel;
  std::function<uint64_t()> hardCurrency;  // the player's balance
  // The career's medals won so far.
  std::function<int32_t()> careerStars;
  // The name of an emote's type in the catalogue ("MatchMaking", "Victory"); nothing when it has no such emote.
  std::function<std::optional<std::string>(int32_t emoteId)> emoteTypeName;
  // Seconds a promotion stays active; nothing without a promotion engine.
  std::function<std::optional<double>(const std::string& promoId)> offerRemainingSeconds;
};

BuilderFacts& builderFacts();

template <class T, class... Args>
T Ask(const std::function<T(Args...)>& hook, std::type_identity_t<Args>... args) {
  return hook ? hook(args...) : T{};
}

}  // namespace Services::Analytics::Events
