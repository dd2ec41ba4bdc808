#pragma once
// The page, panel, popup and in-game vocabulary of the user interface. The
// names are also the values' text form: interface elements are matched to
// states by them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace StateManagement {

enum class State : int32_t {
  Undefined,
  ApplicationLoading,
  ConnectingToServer,
  LoginPage,
  CannotConnect,
  OfflineMainPage,
  OfflinePractice,
  OfflineOptionsPage,
  ShootingRaceTutorial,
  MainPage,
  TiersPage_ShootingRace,
  TiersPage_FreeKicks,
  MatchMakingPage,
  RewardPage,
  UserProfilePanel,
  Shop,
  Customize_Hub,
  Customize_Skills,
  Customize_Balls,
  Customize_Equipments,
  Customize_Emotes,
  OpenBagPage,
  OpenPiggyPage,
  PomPickerPage,
  FreeCoins,
  Options,
  SpinAndWin,
  Leaderboard,
  UILeaderboardInfoLeaguePanel,
  LeagueWeeklyResultsPopup,
  Social_Friends,
  Social_Gift,
  Social_Inbox,
  ChallengeTiersPage,
  CareerPage,
  CareerTierPanel,
  CareerRewardTrack,
  SeasonMain,
  DailyMissionPopup,
  LuckyShotReadyPopup,
  SpecialEventComingSoonPopup,
  SpecialEventEnterPopup,
  UISpecialEventEnterPage,
  SpecialEventProgressPage,
  SpecialEventProgressPage_WithLeaderboard,
  SpecialEventCupRewardPage,
  SpecialEventEndPage,
  SpecialEventEndBufferPage,
  SpecialEventChampionshipInfoPopup,
  SpecialEventVipPassPanel,
  Ingame_ShootingRace,
  Ingame_FreeKicks_Striker,
  Ingame_FreeKicks_Goalkeeper,
  Ingame_Minigame_Striker,
  Ingame_Minigame_Crossbar,
  Ingame_Minigame_BoxTakedown,
  Ingame_Minigame_Goalkeeper,
  Ingame_RewardAnimation,
  Ingame_Pause,
  Ingame_LuckyShot,
  Ingame_StreetTrickshot,
  ClubSearch_Tab,
  ClubCreate_Tab,
  MyClub_Tab,
  ClubLeague_Tab,
  ClubsGeneric_Popup,
  UITrickshotsEnterPanel,
  UICredits,
  UILanguagePanel,
  UIOptionsPopup,
  UILeaderboardLastResults,
  UIYesOrNoPanel,
  UILeaderboardInfoPanel,
  UIFreeCashPopup,
  UICareerPrizeMenu,
  UIWaitingPanel,
};

inline constexpr int32_t kStateCount = 76;

enum class ExtraState : int32_t {
  None,
  FriendOnlineNotice,
  ChallengeSentNotice,
  ChallengeAcceptedNotice,
  ChallengeRefusedNotice,
  ChallengeReceivedNotice,
};

// The value's name; a value without one prints as its number.
std::string ToString(State state);
std::string ToString(ExtraState state);
// A name, or the decimal number of a defined value.
std::optional<State> ParseState(std::string_view text);

}  // namespace StateManagement
