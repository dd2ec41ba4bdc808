#pragma once
// The panel between lucky-shot kicks: the prizes of the circles, the free or
// the golden look (flipped over once when the free shot was just spent), and
// Play or Close. Its exit animation decides between kicking and leaving.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class Gradient;
class UIElasticInAndOut;

class UILuckyShotEnterPanel : public UIDynamic::UIDynamicPanel, public ZeviveDoVariPricesRefreshListener {
 public:
  // The main page's More button stops featuring a free shot the player turned down.
  struct Hooks {
    FK_HOOKS_OF("UILuckyShotEnterPanel::Hooks", Quillon::Core::Area::kMiniGames);
    FK_HOOK(clearLuckyShotDeclined, void());
    FK_HOOK(declineLuckyShot, void());
  };
  static Hooks& hooks();

  // 1 once the free-to-golden flip was seen.
  static constexpr const char* HAS_SEEN_PREMIUM_ANIMATION_KEY = "shot_hspak";

  // A part of the panel that changes with the look.
  class ConfigurableSection {
   public:
    virtual ~ConfigurableSection() = default;
    virtual void SetupForFree() = 0;
    virtual void SetupForPremium() = 0;
  };

  struct HeaderLabelColors {
    engine::Color strokeColor = engine::Color::white(), titleBgColor = engine::Color::white(),
                  titleGlowColor = engine::Color::white(), subtitleBgColor = engine::Color::white(),
                  subtitleTextColor = engine::Color::white();
    void Fields(engine::FieldVisitor& v);
  };
  struct BagUiData {
    std::string bagName;
    std::shared_ptr<engine::Sprite> bagSprite;
  };

  struct HeaderSection final : ConfigurableSection {
    engine::Ref<engine::ui::Image> titleStroke, titleBg, titleGlow, subtitleStroke, subtitleBg;
    engine::Ref<engine::ui::Text> titleText, subtitleText;
    HeaderLabelColors free, premium;
    void Apply(const HeaderLabelColors& colors);
    void SetupForFree() override;
    void SetupForPremium() override;
    void Fields(engine::FieldVisitor& v);
  };
  struct TitleSection final : ConfigurableSection {
    engine::Ref<engine::GameObject> star1, star2;
    engine::Ref<engine::ui::Text> line1, line2;
    engine::Ref<Gradient> bg;
    engine::Color freeColor = engine::Color::white(), premiumStartColor = engine::Color::white(),
                  premiumEndColor = engine::Color::white();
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
    engine::Ref<engine::ui::Image> stroke;
    engine::Color strokeFreeColor = engine::Color::white(), strokePremiumColor = engine::Color::white();
    void SetupForFree() override;
    void SetupForPremium() override;
    void Fields(engine::FieldVisitor& v);
  };
  struct PrizeUiData {
    engine::Ref<engine::ui::Image> prizeImage, stroke;
    engine::Ref<engine::ui::Text> prizeText;
    engine::Ref<engine::GameObject> collected, notCollected, targetInner;
    void Fields(engine::FieldVisitor& v);
  };
  struct PrizeSection final : ConfigurableSection {
    // One per circle, 0 = centre.
    std::vector<PrizeUiData> prizes;
    engine::Color textFree = engine::Color::white(), textPremium = engine::Color::white();
    engine::Color strokeFree = engine::Color::white(), strokePremium = engine::Color::white();
    void Apply(engine::Color text, engine::Color strokeColor);
    void SetupForFree() override { Apply(textFree, strokeFree); }
    void SetupForPremium() override { Apply(textPremium, strokePremium); }
    void Fields(engine::FieldVisitor& v);
  };
  struct BackButtonSection {
    engine::Ref<engine::GameObject> button, no_prizes;
    engine::Ref<UIElasticInAndOut> backButtonAnimation;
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
  // The stadium background's two halves, filled while the panel shows.
  engine::Ref<engine::ui::Image> premiumLeftImage, premiumRightImage;
  static constexpr const char* kStadiumBackgroundSprite = "spin_background_half_stadium";

  // ---- state ----
  bool isShowing = false;
  bool returningHome = false;
  bool hasSeenPremiumAnimation = false;
  bool isFreeShotAvailable = true;
  // Loaded at each show, let go once the exit is over.
  std::shared_ptr<engine::Sprite> statiumBgSprite;
  // How many times the look was flipped over (the flip plays once per spent free shot).
  int32_t flipsPlayed = 0;

  void Show() override;
  void EnterAnimation() override;
  void ClosePopupInternal() override;
  void OnExitAnimationEnded() override;
  void SetStadiumBackground(const std::shared_ptr<engine::Sprite>& sprite);
  void ManageBackButton() override;
  void RefreshPrices() override;
  void OnDestroy() override;

  void Signal_OnPlayRelease();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  // A shot bought from the store plays: the panel goes, and its exit starts the shot.
  void LeaveForBoughtShot();
  void SetupGraphicForFree();
  void SetupGraphicForPremium();
  void ChangeFromFreeToPremium();
  void SetupPrizesLogic(bool showPreviousPrizes);
  void InitSections();
  // A bag's name and picture by its id: the configured bags, then the timed ones; none for an unknown bag.
  static std::optional<BagUiData> GetBagUiData(int32_t id);

  // A prize's label: the amount with group separators, a space and the kind's name.
  static std::string PrizeLabel(int32_t amount, const std::string& name);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine RotateAnimation();
  void HideAnimated();
  void StartBackButtonAnimation();

  std::vector<ConfigurableSection*> sections_;
  bool premiumLook_ = false;
};
