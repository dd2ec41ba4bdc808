#pragma once
// The popup that tells the player what a purchase or a reward brought when it
// is one thing: an amount of coins or cash, a bag, or a product with its own
// icon. A currency amount still to be paid goes into the wallet exactly once,
// on continue, the back key or a forced removal; the coins or cash then fly
// to the currency bar. After its exit an acquired bag opens on the bag
// opening page (or the running lucky shot is told of it).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Hook.h"
#include "config/records/BagData.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/panels/UIScenePanel.h"

class UIData;

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIAcquisitionFeedbackPopup : public UIScenePanel {
 public:
  // Icons that fly for an icon sprite named like "icon_coins_4" (coins fly two more):
  // a name without its number counts 1, and no burst is larger than the bar can take.
  static int32_t BurstSize(const std::string& spriteName, bool cash);
  static constexpr int32_t kMaxBurst = 10;
  static constexpr float kCloseDelay = 1.4f;
  static constexpr float kFreeCoinsCloseDelay = 1.3f;

  // The running lucky shot; bound by the root.
  struct Hooks {
    FK_HOOKS_OF("UIAcquisitionFeedbackPopup::Hooks", Quillon::Core::Area::kRewards);
    FK_HOOK(luckyShotChallengeOnGoing, bool());
    // (isBag, category): the lucky shot's prizes were collected.
    FK_HOOK(luckyShotPrizesCollected, void(bool, BagData::BagCategory));
    // The promotions hear the popup shown (true) and closed (false).
    FK_HOOK(shownOrClosed, void(bool shown));
  };
  static Hooks& hooks();

  // Run once when the exit ends (cleared before it runs).
  std::function<void()> extracallback;

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> descrText;
  engine::Ref<engine::ui::Text> amountText;
  // The prize's icon; optional.
  engine::Ref<engine::ui::Image> iconProduct;
  engine::Ref<engine::GameObject> continueBtn;
  // The continue button's caption; optional.
  engine::Ref<engine::ui::Text> tfContinue;
  // The collect effect is made from its template under its placeholder on the first collect; optional.
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  engine::Ref<engine::ParticleSystem> collectFxTemplate;
  // Optional: without it the exit ends as soon as its wait has passed.
  engine::Ref<engine::Animator> anim;
  // The popup's look; each show paints it from these values, so a caller's
  // custom colours last only for that show.
  engine::Ref<engine::ui::Image> bgSquaredImage, bgTop, bgInner, stroke, btContinue;
  // Rays behind a currency, particles around anything else.
  engine::Ref<engine::GameObject> raysRoot, itemParticles;
  engine::Color squaredBgColor = engine::Color::white();
  engine::Color itemSquaredBgColor = engine::Color::white();
  engine::Color innerBgColor = engine::Color::white();
  engine::Color strokeBgColor = engine::Color::white();
  engine::Color amountTextColor = engine::Color::white();
  std::shared_ptr<engine::Sprite> btContinueSprite;

  // The shown content.
  std::string title, descr, customAmountDesc;
  int32_t amount = 0;
  int32_t productIdx = 0;
  bool isGold = false;
  bool isBag = false;
  bool updateWallet = false;
  bool forLuckyShot = false;
  bool isSoftOrHardCurrency = false;
  std::shared_ptr<engine::Sprite> itemSprite;
  // What the wallet gets back when it is not the amount shown (a held-back
  // bonus that the balance could not wholly give); none pays the amount.
  std::optional<int32_t> payAmount;
  // Run once, right after the amount went into the wallet.
  std::function<void()> onPaid;
  // What the amount pays, for the grant applier's report; set by the caller
  // after the setup. The popup pays only what the session's balance held back
  // for it (the server counted it, the next session holds it again), so the
  // pay-out carries no key: the popup's own flag pays it once.
  std::string grantKind = "acquisition";

  void Setup(const std::string& _title, const std::string& _descr, int32_t _productIdx, bool _isBag);
  void Setup(const std::string& _title, const std::string& _descr, int32_t _amount, bool _isGold, int32_t _productIdx,
             bool _updateWallet, bool _forLuckyShot);
  void SetCustomExtra(const std::string& amountDesc, std::shared_ptr<engine::Sprite> sp);
  std::optional<BagData::BagCategory> currentBagCategory;
  bool exiting = false;
  bool entering = false;

  void OnShow() override;
  // Applied after the show; a null sprite keeps the button's own.
  void SetCustomColors(const engine::Color& bgColor, const engine::Color& innerColor, const engine::Color& strokeColor,
                       const engine::Color& amountColor, std::shared_ptr<engine::Sprite> btSprite);
  void Update() override;
  // The category of the bag of productIdx: bags, then timed bags, else common.
  BagData::BagCategory ParseBag() const;
  void SetOpenBagPageMode();
  void ShowOpenBagPage();
  void ClosePopupInternal();

  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  // Every panel is taken away at once: an amount still due is paid, without feedback.
  void OnForcedRemove();

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  // Pays an amount still due; true when it did.
  bool PayOnce();
  // A copy of the currency icon object under the icon; false when there is none to copy.
  bool PlaceIconObject(const UIData* data);
  void PlayCollectFx();
  engine::Routine ClosePopupInternalDelayed(float delay);
  void EndExit();

  bool closeDelayDone_ = false;
  // The wait of the last collect; a new showing must not inherit its end.
  engine::RoutineHandle closeRoutine_{};
  engine::Ref<engine::ParticleSystem> collectFxParticleSystem;
};
