#pragma once
// The dynamic page on which the player picks the career, multiplayer free
// kicks or the multiplayer shooting race. A multiplayer choice prepares the
// mode, tier and stadium and goes on to the tiers page; the career loads and
// goes on to the career map. The page leaves at the frame after a choice.

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPage.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui
class TutorialButton;

class UIModeSelectionPage : public UIDynamic::UIDynamicPage {
 public:
  static int32_t PageEnterId();

  std::string pageToGo;
  bool exiting = false;
  bool checkIfEnterFinished = false;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::ui::Text> tfNewCareerLevelLabel;
  engine::Ref<engine::GameObject> newLevelCareerLabelGo;
  engine::Ref<engine::GameObject> srButton;
  engine::Ref<engine::GameObject> buttons;
  engine::Ref<TutorialButton> careerBt;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void Hide(bool animate) override;
  void ManageBackButton() override;
  void Update() override;

  void Signal_OnPlayCareerRelease();
  void PlayCareerClick();
  void Signal_OnPlayFreeKicksRelease();
  void PlayMultiplayerFreeKicks();
  void Signal_OnPlayShootingRaceRelease();
  void PlayMultiplayerShootingRace();
  void GoToPageInternal(const std::string& pageName);

 private:
  void StartMultiplayer(int32_t tierKey);
  engine::Routine CareerLoadingRoutine();
};
