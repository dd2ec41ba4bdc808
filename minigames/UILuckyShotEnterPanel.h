#pragma once
// The panel between lucky-shot kicks: the prizes of the circles, the free or
// the golden look (flipped over once when the free shot was just spent), and
// Play or Close. Its exit animation decides between kicking and leaving.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class UILuckyShotEnterPanel : public UIDynamic::UIDynamicPanel {
 public:
  // 1 once the free-to-golden flip was seen.
  static constexpr const char* HAS_SEEN_PREMIUM_ANIMATION_KEY = "shot_hspak";

  // A part of the panel that changes with the look.
  class ConfigurableSection {
   public:
    virtual ~ConfigurableSection() = default;
    virtual void SetupForFree() = 0;
    virtual void SetupForPremium() = 0;
  };

  struct HeaderSection final : ConfigurableSection {
    engine::Ref<engine::ui::Text> titleText, subtitleText;
    void SetupForFree() override;
    void SetupForPremium() override;
    void Fields(engine::FieldVisitor& v);
  };
  struct TitleSection final : ConfigurableSection {
    engine::Ref<engine::GameObject> star1, star2;
    engine::Ref<engine::ui::Text> line1, line2;
    void SetupForFree() override;
    void SetupForPremium() override;
    void Fields(engine::FieldVisitor& v);
  };
  struct PlayButtonSection final : ConfigurableSection {
    engine::Ref<engine::GameObject> layout, shotNumberLabel, buttonObj;
    engine::Ref<engine::ui::Text> line1, line2, shotNumberText;
    void SetupForFree() override;
    void SetupForPremium() override;
    void Fields(engine::FieldVisitor& v);
  };
  struct BackgroundSection final : ConfigurableSection {
    engine::Ref<engine::GameObject> premium, free;
    void SetupForFree() override;
    void SetupForPremium() override;
    void Fields(engine::FieldVisitor& v);
  };
  struct PrizeUiData {
    engine::Ref<engine::ui::Text> prizeText;
    engine::Ref<engine::GameObject> collected, notCollected, targetInner;
    void Fields(engine::FieldVisitor& v);
  };
  struct PrizeSection final : ConfigurableSection {
    // One per circle, 0 = centre.
    std::vector<PrizeUiData> prizes;
    void SetupForFree() override {}
    void SetupForPremium() override {}
    void Fields(engine::FieldVisitor& v);
  };
  struct BackButtonSection {
    engine::Ref<engine::GameObject> button, no_prizes;
    void Fields(engine::FieldVisitor& v);
  };
  struct AnimationSection {
    engine::Ref<engine::Transform> contentToRotate;
    float halfRotationTime = 0.3f;
    void Fields(engine::FieldVisitor& v);
  };

  // ---- settings ----
  AnimationSection animationSection;
  HeaderSection headerSection;
  TitleSection titleSection;
  PrizeSection prizeSection;
  PlayButtonSection playButtonSection;
  BackButtonSection backButtonSection;
  BackgroundSection backgroundSection;

  // ---- state ----
  bool isShowing = false;
  bool returningHome = false;
  bool hasSeenPremiumAnimation = false;
  bool isFreeShotAvailable = true;
  // How many times the look was flipped over (the flip plays once per spent free shot).
  int32_t flipsPlayed = 0;

  void Show() override;
  void EnterAnimation() override;
  void ClosePopupInternal() override;
  void OnExitAnimationEnded() override;
  void ManageBackButton() override;
  void RefreshPrices();

  void Signal_OnPlayRelease();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void SetupGraphicForFree();
  void SetupGraphicForPremium();
  void ChangeFromFreeToPremium();
  void SetupPrizesLogic(bool showPreviousPrizes);
  void InitSections();

  // A prize's label: the amount with group separators, a space and the kind's name.
  static std::string PrizeLabel(int32_t amount, const std::string& name);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine RotateAnimation();
  void HideAnimated();

  std::vector<ConfigurableSection*> sections_;
};
