/*
 * Keeps two kinds of state side by side: static switches and hooks that exist without any object,
 * and per-instance gameplay, rule, tier and role values reached through Instance(). Static values
 * outlive the instance, so a setting from one match is still there in the next until it is changed
 * or ResetStatics runs. The inline setters only store their value and notify nobody. Code that
 * reads instance state has to allow for Instance() being null, while IsBotBattle works without
 * one.
 */
#pragma once
// The top-level game controller: what kind of play runs, under which rule,
// whether the game is in the menus or in a match, the penalty roles, and the
// switches read from the shared preferences. Opens the session once per run.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/TimeSpan.h"

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class GameManager : public engine::MonoBehaviour {
 public:
  // None is -1, so a zeroed or value-initialized GameplayTypes means Practice, not None.
  enum class GameplayTypes : int32_t { None = -1, Practice = 0, TargetRace = 1, Penaltykick = 2, MiniGame = 3, Tutorial = 4 };
  // The stored number is one less than the digit in the name: _1 is 0 and _3 is 2.
  enum class GameplayTier : int32_t { None = -1, _1 = 0, _2 = 1, _3 = 2 };
  enum class GameplayRuleTypes : int32_t { None = -1, Turn = 0, Timed = 1 };
  enum class EndTurnReason : int32_t { None = -1, Score = 0, Out = 1, Block = 2, Steal = 3, Timeout = 4 };
  // Unlike the enums above, None is 2 here and zero is Attacker, so a test for a negative value
  // does not detect a missing role.
  enum class AttackerDefenderRoleType : int32_t { Attacker = 0, Defender = 1, None = 2 };
  enum class PlayerRole : int32_t { Player = 0, Opponent = 1, Buddie = 2 };
  enum class BasketType : int32_t { Standard = 0, Flawless = 1 };
  enum class CustomizeCategory : int32_t { style = 0, outfit = 1, addon = 2 };

  // ---- switches and state shared by the whole game ----
  static inline bool NoBotLogicEnabled = false;
  static inline bool ForceBotEnabled = false;
  static inline bool WaveModeEnabled = false;
  static inline bool BotEnabled = false;
  static inline bool DiagonalForShotsEnabled = true;
  static inline bool UsePracticeSolo = false;
  static inline bool isInCareerMode = false;
  static inline bool wasInCareerModeBefore = false;
  static inline bool isInSpecialEventMode = false;
  static inline bool ReceiveFriendsOnlineStatusEnabled = true;
  static inline bool SendMyOnlineStatusEnabled = true;
  static inline bool RewardHasBeenBlocked = false;

  // ---- hooks of the match code (set by the match controller and the
  // in-match page when they exist) ----
  static inline std::function<void(bool newPos)> switchToStriker;
  // Like the other hooks, this is empty until set. Calling an empty std::function throws
  // std::bad_function_call, so test it first.
  static inline std::function<void(bool newPos)> switchToGoalkeeper;
  static inline std::function<void()> setupFramesForAttackerDefender;

  // Hands out a borrowed pointer; fetch it again when needed rather than storing it past the
  // instance's life.
  static GameManager* Instance() { return instance_.get(); }
  // Restores the class defaults (a new run of the app).
  static void ResetStatics();

  // ---- instance state ----
  AttackerDefenderRoleType PlayerAttackerDefenderRole = AttackerDefenderRoleType::Attacker;
  // Starts equal to the player's role, so the two fields form no attacker and defender pair until
  // roles have been assigned.
  AttackerDefenderRoleType OpponentAttackerDefenderRole = AttackerDefenderRoleType::Attacker;
  std::vector<engine::Ref<engine::GameObject>> IngameElementsOnOff;
  std::vector<engine::Ref<engine::GameObject>> IngameElementsOffOnly;
  // Receives "OnInitSession" and "OnLevelStarted" (with its children).
  engine::Ref<engine::GameObject> levelManager;
  bool IsInitialized = false;
  // A plain number stored apart from m_eCurrentTier. On a fresh instance this is 0 while the tier
  // is None (-1), so the two are not interchangeable.
  int32_t CurrentTierId = 0;
  int32_t PlayerHits = 0;
  int32_t OpponentHits = 0;
  bool IsOffgame = true;
  bool IsInCutScene = false;
  bool ChallengingFromOnlineNotif = false;
  bool FirstSession = false;
  float showPromotionPopupTimer = -1.0f;
  float CheckUpdateConfigDelayTime = -1.0f;
  float CheckUpdateConfigTime = -1.0f;
  float CheckUpdateConfigMinTime = 2.0f;
  bool BoughtAPromoBag = false;
  int32_t stageIdBeforeQuit = 0;

  GameplayTypes CurrentGameplay() const { return m_eCurrentGameplay; }
  void SetCurrentGameplay(GameplayTypes value) { m_eCurrentGameplay = value; }
  // The tier has a getter but no public setter, unlike gameplay and rule, so outside code can only
  // read it.
  GameplayTier CurrentGameplayTier() const { return m_eCurrentTier; }
  GameplayRuleTypes CurrentGameplayRule() const { return m_eCurrentRule; }
  void SetCurrentGameplayRule(GameplayRuleTypes value) { m_eCurrentRule = value; }
  EndTurnReason CurrentEndTurnReason() const { return m_eEndTurnReason; }
  void SetCurrentEndTurnReason(EndTurnReason value) { m_eEndTurnReason = value; }
  GameplayTypes GameplayTypeForOffgame() const { return m_eGameplayTypeForOffgame; }
  void SetGameplayTypeForOffgame(GameplayTypes value) { m_eGameplayTypeForOffgame = value; }
  GameplayTypes GameplayTypeForOffgameChallenge() const { return m_eGameplayTypeForOffgameChallenge; }
  void SetGameplayTypeForOffgameChallenge(GameplayTypes value) { m_eGameplayTypeForOffgameChallenge = value; }

  void InitSession();
  void Initialize();
  bool IsInPracticeGameplay() const;
  bool IsGameplayWithOpponent() const;
  // While the rule is None, both this and IsGameplayWithTime are false; neither can be used as the
  // negation of the other.
  bool IsGameplayWithTurn() const { return m_eCurrentRule == GameplayRuleTypes::Turn; }
  bool IsGameplayWithTime() const { return m_eCurrentRule == GameplayRuleTypes::Timed; }
  static bool IsBotBattle() { return BotEnabled; }
  static bool ShootAndMoveInputMode();
  static bool DiscardEndSwipe();

  void SwitchToAttacker(bool newPos);
  void SwitchToDefender(bool newPos);
  void SwitchRoles(bool newPos);
  void KeepRoles(bool newPos);
  void ForceRole(AttackerDefenderRoleType role);
  // Takes no argument so that it can serve as a plain button callback; a swap requested this way
  // passes newPos as true.
  void OnSwitchRolesBtReleased() { SwitchRoles(true); }

  static std::string GetCustomizeUICategoryName(CustomizeCategory category);
  static std::string GetLimitedTimeString(platform::TimeSpan timeSpan, int32_t limitAmount, bool showWeeks, bool useClockFormatIfOnlyDaytime, bool useSingleCharacterMinute, bool useSingleCharacterSecond);
  // Prize already credited by the server: taken off the local balance now.
  void OnWelcomeBonusReceived(int32_t amount, const std::string& prizeType);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ReadSwitches();

  // The two off-game types are stored apart from the current gameplay and from each other: setting
  // one leaves the rest as they were.
  GameplayTypes m_eGameplayTypeForOffgame = GameplayTypes::Practice;
  GameplayTypes m_eGameplayTypeForOffgameChallenge = GameplayTypes::Penaltykick;
  GameplayTypes m_eCurrentGameplay = GameplayTypes::Practice;
  GameplayTier m_eCurrentTier = GameplayTier::None;
  GameplayRuleTypes m_eCurrentRule = GameplayRuleTypes::None;
  EndTurnReason m_eEndTurnReason = EndTurnReason::None;
  engine::EventToken sharedLoadedToken_ = 0;

  // Private, so outside code can read the instance through Instance() but cannot replace it.
  static inline engine::Ref<GameManager> instance_;
};
