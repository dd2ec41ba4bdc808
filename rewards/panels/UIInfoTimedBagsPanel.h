#pragma once
// The panel over the main page (or the reward page) for a tapped slot's bag:
// what the bag can hold and, by its state, unlock it, open it now for cash,
// or open it once ready. With the season pass running it shows the
// bag-acceleration boost's halved price, or an invitation to the pass.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Image;
class Outline;
class Text;
}  // namespace engine::ui
class TimedBag;
class TimedBagData;
class CountdownShower;
class UICustomBalloon;
class UIPlayAnimWithFrequence;
class UITimedBagItem;

class UIInfoTimedBagsPanel : public UIScenePanel {
 public:
  // The bag's rewarded video, as the adverts area tells it.
  struct BagVideo {
    bool offered = false;  // the bag advert is switched on
    bool ready = false;
    float cooldown = 0.0f;  // seconds until the next one may play
  };
  // The adverts and the season pass sit above the panel; the root answers.
  struct Hooks {
    FK_HOOKS_OF("UIInfoTimedBagsPanel::Hooks", Quillon::Core::Area::kAdverts);
    // None while the adverts area is not up.
    FK_HOOK(bagVideo, std::optional<BagVideo>());
    // Plays the bag's video: to open it now, or to shorten its countdown.
    FK_HOOK(requestBagVideo, void(bool shortenCountdown));
    FK_HOOK(seasonPassActive, bool());
    // Seconds until the running season ends; none without one.
    FK_HOOK(seasonTimeLeft, std::optional<float>());
  };
  static Hooks& hooks();

  // The chance text that fills a description's "$", by category and tier; empty for the tutorial bag.
  static std::string ChanceKey(const TimedBagData& bag);
  // The coins line shows the part of the description after its last "-".
  static std::string CoinsText(const std::string& coinsPrizeDesc);

  // The title's colours by the bag's category.
  static inline const engine::Color standardTextColor = engine::Color::white();
  static inline const engine::Color standardOutlineColor{0.047f, 0.44f, 0.63f, 1.0f};
  static inline const engine::Color premiumTextColor = engine::Color::white();
  static inline const engine::Color premiumOutlineColor{0.64f, 0.074f, 0.074f, 1.0f};
  static inline const engine::Color vipTextColor{0.965f, 0.95f, 0.0f, 1.0f};
  static inline const engine::Color vipOutlineColor = engine::Color::black();

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Text> tfTitle, tfTitleDesc;
  engine::Ref<engine::ui::Outline> tfTitleOutline;
  engine::Ref<engine::ui::Image> imgBagIcon;
  engine::Ref<engine::GameObject> bagParticles;
  engine::Ref<engine::ui::Text> tfCoinsDesc, tfCoinsDescText, tfCardsDesc;
  engine::Ref<engine::GameObject> secondRowTransform;
  engine::Ref<engine::ui::Text> tfCashDesc, tfCashDescText, tfBagDesc;
  engine::Ref<engine::ui::Text> tfOpenBtnLabel, tfOpenBtnValue, tfUnlockBtnLabel, tfUnlockTimerDesc, tfUnlockTimer,
      tfUnlockAlert;
  engine::Ref<engine::GameObject> btPayToOpen, btUnlock, btOpen, btAdOpen, btAdAccelleration;
  // The two rewarded-video buttons: open a common bag, or shorten a countdown.
  engine::Ref<engine::ui::Text> tfAdCollect, tfAdDescription;
  engine::Ref<engine::Animator> btAdOpenAnimator, btAdAccellerationAnimator;
  engine::Ref<UIPlayAnimWithFrequence> uiAdGlowAnimator, lightAnim;
  engine::Ref<UICustomBalloon> balloon;
  std::vector<engine::Ref<engine::GameObject>> ArrowPosition;
  engine::Ref<engine::GameObject> seasonPassOwnedSection, seasonPassNotOwnedSection;
  // The season's end, counted down while its boost halves the price.
  engine::Ref<CountdownShower> passEndsIn;
  engine::Ref<engine::ui::Text> tfUnlock2xFaster, tfPassName, tfOldCost;
  engine::Ref<engine::GameObject> oldCostGO;

  bool exiting = false;
  float lastCheckTime = 0;
  std::shared_ptr<TimedBag> currentTimedBag;
  engine::Ref<UITimedBagItem> bagItem;
  // The countdown slides to its new value after a shortening video.
  bool animateTime = false;
  float timeToStartLerp = 0;
  float lerpInTime = 2;
  float elapsedTimeToLerp = 0;
  bool accelerationEnabled = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;
  void OnDestroy() override;

  using UIScenePanel::OnShow;
  // The registry's call: the bag is found by its slot, with the slot's view on the shown main page.
  void OnShow(const std::string& bagId, int32_t slot);
  void OnShow(const std::shared_ptr<TimedBag>& bagSlot, UITimedBagItem* timeBagItem);
  void Refresh(const std::shared_ptr<TimedBag>& bagSlot);
  void OnHide() override;
  void OnBoostEnds(int32_t kind);

  void Signal_OnUnlockRelease();
  void Signal_OnPayToOpenFullPriceRelease();
  void Signal_OnOpenRelease();
  void Signal_OnCloseRelease();
  void Signal_OnOkRelease();
  // The pass invitation: the season pass popup, over a closing panel.
  void OnBattlePassClick();
  void OnClosePanel();
  void OnVideoAdButtonClick();
  void OnVideoAdAccellerationButtonClick();
  void TimedBagAdSuccess() { Signal_OnOpenRelease(); }
  void ClosePopupInternal();

  // The price the open-now button asks: the current one while unlocking, else the
  // full one, halved by the pass's boost.
  int32_t OpenNowPrice() const;

 private:
  void SetupButtons();
  void ChooseAdsType();
  void SetupVideoAdButton();
  void SetupVideoAdAccellerationButton();
  void RefreshVideoButton();
  void SetupPassAcceleration();
  void ShowTimer(bool unlocking);
  bool IsUnlockingBag() const;
  static bool PassBoostRunning();

  engine::EventToken boostEndsToken_ = 0;
  std::string shownTimer_;
};
