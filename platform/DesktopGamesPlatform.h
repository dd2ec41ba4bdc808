#pragma once
// Desktop stand-in of the games platform's device bindings (sign-in and
// achievements). It records each call, and answers as the device would: later,
// as a message with one text, which the game's receiver collects once a frame
// (TakeAnswers). Tests script whether and how it answers; by default the
// player is signed out, and a silent sign-in succeeds.

#include <optional>
#include <string>
#include <vector>

namespace platform {

class DesktopGamesPlatform {
 public:
  struct Answer {
    std::string message;
    std::string text;
  };

  // The device calls, by method name.
  static bool IsConnected();
  static void SetLogsEnabled(bool enabled);
  static void CreateGoogleSignInClient();
  static void ConnectSilently();
  static void Connect();
  static void ShowAchievementsUI();
  static void UnlockAchievement(const std::string& achievementId);
  static void ProgressAchievement(const std::string& achievementId, int32_t steps);

  // The answers posted since the last take, oldest first (any thread).
  static std::vector<Answer> TakeAnswers();

  // ---- scripting (tests, the player's stand-in) ----
  // Each call as "Method" or "Method(arg,...)"; IsConnected is not recorded.
  static std::vector<std::string> Calls();
  static void SetConnected(bool connected);
  // nullopt: that sign-in never answers.
  static void ScriptSignIn(std::optional<bool> silentSucceeds, std::optional<bool> interactiveSucceeds);
  // While held, achievement calls get no answer until Post.
  static void HoldAchievementAnswers(bool hold);
  static void Post(Answer answer);
  static void Reset();
};

}  // namespace platform
