#pragma once
// What changed since the last run, for the What's New notice: the client
// version id, the configuration version and the A/B groups.

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "platform/DateTime.h"

namespace WhatsNew {

template <class T>
struct Change {
  T oldValue{};
  T newValue{};
};

struct WhatsNewConfigRulesData;

struct WhatsNewData {
  // What the notice's continue button does.
  enum class ActionContinue : int32_t {
    Close = 0,
    OpenShop = 1,
    OpenCustomize = 2,
    OpenLuckyShot = 3,
    OpenSpinAndWin = 4,
    OpenBalls = 5,
    OpenSkills = 6,
    OpenKits = 7,
    OpenCareer = 8,
    OpenUrl = 9,
    OpenStorePage = 10,
    OpenTrails = 11,
    OpenEmotes = 12,
    OpenLeaderboard = 13,
    OpenClubs = 14,
    ClubsTutorial = 15,
  };
  using TestGroup = std::pair<std::string, std::string>;  // (test id, group)

  static inline std::optional<Change<int32_t>> ClientVersion;
  static inline std::optional<Change<int32_t>> ConfigVersion;
  static inline std::vector<Change<TestGroup>> ABTests;

  static void Reset() {
    ClientVersion.reset();
    ConfigVersion.reset();
    ABTests.clear();
  }

  // What the continue actions reach above the configuration; bound by the
  // composition root, reset with the engine. Unbound, an action does nothing.
  struct Hooks {
    FK_HOOKS_OF("WhatsNewData::Hooks", Quillon::Core::Area::kConfiguration);
    // Opens the shop, on the section when one is named (its id as the configuration spells it).
    FK_HOOK(openShop, void(const std::optional<std::string>& sectionId));
    // Opens a web address that IsOpenableUrl accepted.
    FK_HOOK(openUrl, void(const std::string& address));
    FK_HOOK(openStorePage, void());
    // The page actions (customise, lucky shot, wheel, hub sections, career, leaderboard, clubs, clubs tutorial).
    FK_HOOK(openPage, void(ActionContinue action));
  };
  static Hooks& hooks();

  // The continue button's action for the rule; empty for none.
  static std::function<void()> GetButtonActionByRules(const WhatsNewConfigRulesData& rules);
};

// One notice of the "whatsNewRules" sheet.
struct WhatsNewConfigRulesData {
  int32_t clientMinVersion = INT32_MIN;
  int32_t clientMaxVersion = INT32_MAX;
  int32_t configMinVersion = INT32_MIN;
  int32_t configMaxVersion = INT32_MAX;
  int32_t playerMinLevel = 0;
  int32_t playerMaxLevel = 1000;
  std::optional<platform::DateTime> startDate;
  std::optional<platform::DateTime> endDate;
  bool fadeToBlackBeforeAction = false;
  WhatsNewData::ActionContinue actionContinue = WhatsNewData::ActionContinue::Close;
  bool canClose = false;
  std::string headerTemplateName;
  std::string titleId;
  std::string descriptionId;
  std::string buttonId;
  std::string updateVersion = "0";
  std::string extraDataElement;
  std::string extraDataButton;
  float secondsBeforePopupClosing = 0;
  bool showCollectParticles = true;
  bool showABTest = true;
  std::string abTestParam;
  int32_t priority = -1;
};

}  // namespace WhatsNew
