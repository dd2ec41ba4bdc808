/*
 * Converts states and extra states to text and states back from text, using tables indexed by the
 * enum's numeric value. Printing falls back to the number when a value lies outside its table;
 * parsing tries the names first and then a decimal number.
 */
#include "core/state/State.h"

#include <array>
#include <charconv>

namespace StateManagement {

namespace {

// The order must match the State enum exactly, since the position is the value: MainPage is entry
// 9 and State::MainPage is 9. Too many names fail to compile, but too few compile and leave empty
// entries at the end, so change the enum, kStateCount and this table together.
constexpr std::array<std::string_view, kStateCount> kStateNames = {
    "Undefined",
    "ApplicationLoading",
    "ConnectingToServer",
    "LoginPage",
    "CannotConnect",
    "OfflineMainPage",
    "OfflinePractice",
    "OfflineOptionsPage",
    "ShootingRaceTutorial",
    "MainPage",
    "TiersPage_ShootingRace",
    "TiersPage_FreeKicks",
    "MatchMakingPage",
    "RewardPage",
    "UserProfilePanel",
    "Shop",
    "Customize_Hub",
    "Customize_Skills",
    "Customize_Balls",
    "Customize_Equipments",
    "Customize_Emotes",
    "OpenBagPage",
    "OpenPiggyPage",
    "PomPickerPage",
    "FreeCoins",
    "Options",
    "SpinAndWin",
    "Leaderboard",
    "UILeaderboardInfoLeaguePanel",
    "LeagueWeeklyResultsPopup",
    "Social_Friends",
    "Social_Gift",
    "Social_Inbox",
    "ChallengeTiersPage",
    "CareerPage",
    "CareerTierPanel",
    "CareerRewardTrack",
    "SeasonMain",
    "DailyMissionPopup",
    "LuckyShotReadyPopup",
    "SpecialEventComingSoonPopup",
    "SpecialEventEnterPopup",
    "UISpecialEventEnterPage",
    "SpecialEventProgressPage",
    "SpecialEventProgressPage_WithLeaderboard",
    "SpecialEventCupRewardPage",
    "SpecialEventEndPage",
    "SpecialEventEndBufferPage",
    "SpecialEventChampionshipInfoPopup",
    "SpecialEventVipPassPanel",
    "Ingame_ShootingRace",
    "Ingame_FreeKicks_Striker",
    "Ingame_FreeKicks_Goalkeeper",
    "Ingame_Minigame_Striker",
    "Ingame_Minigame_Crossbar",
    "Ingame_Minigame_BoxTakedown",
    "Ingame_Minigame_Goalkeeper",
    "Ingame_RewardAnimation",
    "Ingame_Pause",
    "Ingame_LuckyShot",
    "Ingame_StreetTrickshot",
    "ClubSearch_Tab",
    "ClubCreate_Tab",
    "MyClub_Tab",
    "ClubLeague_Tab",
    "ClubsGeneric_Popup",
    "UITrickshotsEnterPanel",
    "UICredits",
    "UILanguagePanel",
    "UIOptionsPopup",
    "UILeaderboardLastResults",
    "UIYesOrNoPanel",
    "UILeaderboardInfoPanel",
    "UIFreeCashPopup",
    "UICareerPrizeMenu",
    "UIWaitingPanel",
};

// The size is written out here, so a seventh ExtraState added without a name would print as "6".
constexpr std::array<std::string_view, 6> kExtraStateNames = {
    "None", "FriendOnlineNotice", "ChallengeSentNotice", "ChallengeAcceptedNotice", "ChallengeRefusedNotice",
    "ChallengeReceivedNotice",
};

}  // namespace

std::string ToString(State state) {
  const auto index = static_cast<int32_t>(state);
  // The range is checked while the index is still signed, because a negative value cast to size_t
  // would become a huge index.
  if (index < 0 || index >= kStateCount) return std::to_string(index);
  return std::string(kStateNames[static_cast<size_t>(index)]);
}

std::string ToString(ExtraState state) {
  const auto index = static_cast<int32_t>(state);
  if (index < 0 || index >= static_cast<int32_t>(kExtraStateNames.size())) return std::to_string(index);
  return std::string(kExtraStateNames[static_cast<size_t>(index)]);
}

std::optional<State> ParseState(std::string_view text) {
  for (size_t i = 0; i < kStateNames.size(); ++i) {
    if (kStateNames[i] == text) return static_cast<State>(i);
  }
  // Parsing must consume the whole text and land in range. "9" gives MainPage, "9x" stops early,
  // "-1" and "76" are out of range, and a number too large for int32_t sets an error code; the
  // failures all yield nullopt.
  int32_t number = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() && number >= 0 &&
      number < kStateCount)
    return static_cast<State>(number);
  return std::nullopt;
}

}  // namespace StateManagement
