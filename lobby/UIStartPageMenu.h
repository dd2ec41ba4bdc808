#pragma once
// The play menu on the main page: free kicks, shooting race (practice while
// offline), career and the special button, each placed by the side-badge
// handler from a named layout that two A/B tests choose. The special button
// is the "more" button: plain, or featuring the wheel or the lucky shot.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class ABTestActivate;
class LocalizedText;
class SideBadgeItem;
class SideBadgesHandler;
class UIMainPage;

struct StartPageButtonsConfiguration {
  std::string name;
  bool isDefaultConfiguration = false;
  // Highest priority first.
  std::vector<engine::Ref<SideBadgeItem>> buttons;
  void Fields(engine::FieldVisitor& v);
};

class UIStartPageMenu : public engine::MonoBehaviour {
 public:
  // The featured mini-game was opened from a "more" button.
  static inline bool canBeSetAsDeclined = false;
  static inline bool spinDeclined = false;
  static inline bool luckyShotDeclined = false;

  // ---- scene data ----
  std::vector<engine::Ref<engine::Animation>> buttonsBgAnimations;
  engine::Ref<engine::ui::RectTransform> buttonsRoot;
  engine::Ref<SideBadgeItem> btCareer, btShootingRace, btFreeKicks, btSpecial;
  engine::Ref<SideBadgeItem> smallerBtCareer, smallerBtShootingRace, smallerBtSpecial;
  engine::Ref<SideBadgesHandler> sideBadgesHandler;
  std::vector<StartPageButtonsConfiguration> allButtonsConfigurations;
  engine::Ref<engine::ui::Text> TfSpecialBadge;
  engine::Ref<engine::GameObject> SpecialBadgeGo;
  engine::Ref<engine::ui::Text> tfNewCareerLevelLabel;
  engine::Ref<engine::GameObject> newLevelCareerLabelGo;
  engine::Ref<engine::ui::Image> moreBtBackground;
  std::shared_ptr<engine::Sprite> baseBg, luckyShotBg, spinBg;
  engine::Ref<LocalizedText> tfMoreTitle;
  engine::Ref<engine::ui::Text> tfMoreSubtitle;
  engine::Ref<ABTestActivate> newBtSpecial;
  engine::Ref<engine::ui::RectTransform> placeholdersRect;

  // ---- run-time ----
  bool isConnected = false;
  // The layout in use; -1 when none.
  int32_t currentButtonConfiguration = -1;
  bool spinEnabled = false;
  bool luckyShotEnabled = false;
  int32_t gamesBeforeCanShowNotice = 3;
  bool newMenu = false;
  bool newMenuNoSR = false;
  int32_t currentMoreBtStatus = 0;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void EnterStartPageMenu();
  void ExitStartPageMenu();
  void InitGameModeButtons(std::optional<bool> connected = std::nullopt);
  void UpdateMoreBtStatus();
  void UpdateMinigamesBadge();
  void SetupRandomAnimationsTimes();
  void UpdateBtnConfiguration() {}
  void ShowAttackerDefenderUnlockAnim() {}
  // The layout named so, else the last one marked default; null when neither.
  const StartPageButtonsConfiguration* GetConfiguration(const std::string& name) const;
  void GenerateButtonsWithConfiguration(const StartPageButtonsConfiguration* layout,
                                        const std::vector<std::string>& excluded);
  // The layout name for the connection and the A/B groups.
  std::string LayoutName() const;
  // The lucky shot's unlock on the special button.
  void PlaySpecialButtonUnlock();

  // ---- handlers ----
  void Signal_OnPlayFreeKicksRelease();
  void Signal_OnPlayShootingRaceRelease();
  void Signal_OnPlay1VS1Release();
  void Signal_OnPlayCareerRelease();
  void Signal_OnTeamRelease();
  void Signal_OnExtraRelease();
  void Signal_LoginFacebook();
  void LoginWithFacebookWithPrize();

 private:
  static bool Guarded();
  static UIMainPage* MainPage();
  void SetLabels();
  void RefreshNewCareerLabel();
  std::vector<SideBadgeItem*> AllButtons() const;
  std::string enteredLayout_;
  std::vector<std::string> enteredButtons_;
};
