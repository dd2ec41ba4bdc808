#pragma once
// The panel for a prize of a career-map stage: coins, cash or a bag. It pays a
// currency prize itself, exactly once (continue, the back key or a forced
// removal, whichever comes first), and offers to open a bag prize at once.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class ParticleSystem;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIPrizeAcquiredPanel : public UIDynamic::UIDynamicPanel {
 public:
  enum class PrizeEnum : int32_t { Coins = 0, Bucks = 1, Bag_Common = 2, Bag_Premium = 3, Bag_Vip = 4 };

  // The career map learns that its prize popup has closed; bound by the root.
  struct Hooks {
    FK_HOOKS_OF("UIPrizeAcquiredPanel::Hooks", Quillon::Core::Area::kCareer);
    FK_HOOK(closed, void());
  };
  static Hooks& hooks();

  // ---- the next showing ----
  static inline std::string title;
  static inline std::string descr;
  static inline int32_t amount = 0;
  static inline std::string prizeId;
  static inline PrizeEnum prizeEnum = PrizeEnum::Coins;
  // A currency prize is still to be paid.
  static inline bool updateWallet = false;
  static inline bool isCareerReward = false;
  // The server's identity of the prize (a career stage's "career_stage:<id>"),
  // set after Setup by whoever opens the panel: a prize is paid once under it.
  static inline std::string grantKey;

  // Compared exactly: "gold" is cash, any other text (or none) coins.
  static PrizeEnum PrizeEnumFromString(const std::string& id);
  static void Setup(const std::string& title, const std::string& descr, const std::string& prizeId, int32_t amount,
                    bool isCareerReward);
  static bool IsCurrency() { return prizeEnum == PrizeEnum::Coins || prizeEnum == PrizeEnum::Bucks; }
  // Pays a currency prize still due, without showing anything.
  static void OnForcedRemove();

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfPurchaseCompleted, tfAward, tfPurchase;
  engine::Ref<engine::ui::Button> btContinue, btContinueSmall, btOpenNow;
  engine::Ref<engine::ui::Text> tfContinue, tfSmallContinueButtonLabel, tfOpenNowLabel;
  engine::Ref<engine::ui::Image> bgSquaredImage, iconProduct;
  engine::Ref<engine::GameObject> raysRoot, itemParticles;
  engine::Color squaredBgColor = engine::Color::white();
  engine::Color itemSquaredBgColor = engine::Color::white();
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  engine::Ref<engine::ParticleSystem> collectFxTemplate;

  // Run once when the exit ends.
  std::function<void()> extracallback;
  void SetExtraCallback(std::function<void()> callback) { extracallback = std::move(callback); }

  void Show() override;
  void Hide(bool animate) override;
  void ManageBackButton() override { Signal_OnContinueRelease(); }
  void OnExitAnimationEnded() override;
  void Signal_OnContinueRelease();
  void Signal_OnOpenNowRelease();
  bool Closing() const { return closing_; }
  // The engine message of a forced removal.
  void ForcedRemoveMessage() { OnForcedRemove(); }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  // True when it paid.
  static bool PayOnce();
  void PlayCollectFx();
  void HideButtons();
  engine::Routine ClosePopupInternalDelayed(float delay);

  engine::Ref<engine::ParticleSystem> collectFxParticleSystem;
  bool closing_ = false;
};
