#pragma once
// The career rank reward menu: a header with the next prize and the stars
// bar, and a row per rank with its star threshold and free prize. A tap on a
// reached rank's prize claims it; coins and cash fly into the currency bar, a
// bag hands over to the bag page. A rank reached since the last showing plays
// a short rank-up sequence on the two rows concerned.

#include <cstdint>
#include <memory>

#include "career/core/CareerRanksHandler.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "ui/shell/UIDynamicPage.h"

namespace engine {
class Animation;
class GameObject;
class Sprite;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class CareerManager;
class Gradient;
class ReroraMissionProgressBar;
class UICareerPrizeListAdapter;
class UISeasonItemPool;

class UICareerPrizeMenu : public UIDynamic::UIDynamicPage {
 public:
  static constexpr const char* headerDescriptionStandardID = "career_header_earn_strars";
  static constexpr const char* headerDescriptionMaxRankID = "career_header_career_completed";

  // ---- scene data ----
  engine::Ref<engine::GameObject> topBar;
  engine::Ref<UICareerPrizeListAdapter> scrollerAdapter;
  engine::Ref<UISeasonItemPool> careerItemPool;
  engine::Ref<engine::GameObject> scrollBlock;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::Animation> anim;
  engine::Ref<ReroraMissionProgressBar> headerProgressBar;
  engine::Ref<engine::ui::Image> headerPrizeImage;
  engine::Ref<engine::GameObject> headerStarRays;
  engine::Ref<engine::ui::Text> headerMaxStarsText, headerDescriptionText;
  engine::Ref<Gradient> headerGradientBG;
  engine::Color headerGradientTopStandard{1, 1, 1, 1}, headerGradientBottomStandard{1, 1, 1, 1};
  engine::Color headerGradientTopMax{1, 1, 1, 1}, headerGradientBottomMax{1, 1, 1, 1};
  engine::Ref<engine::ui::Image> headerBackgroundImage;

  // ---- run time ----
  std::shared_ptr<engine::Sprite> headerBackgroundSprite;
  int32_t cachedRankToShowAtStart = -1;
  engine::Vector3 currencyFeedbackStartPosition{0, 0, 0};
  int32_t collectRoutineCount = 0;

  // The menu made by the dynamic manager, or null.
  static UICareerPrizeMenu* Instance();

  void Show() override;
  void Hide(bool animate) override;
  void ManageBackButton() override;
  void Signal_OnBtBackRelease();
  void OnClaimPrizeStartCollect(bool hardCurrency);
  void SetCurrencyFeedbackStartPostion(engine::Vector3 position) { currencyFeedbackStartPosition = position; }
  bool AreInputsEnabled() const;
  bool AutoScrollRunning() const { return autoScrollRunning_; }
  void OnCareerPrizeClaimed(const CareerRanksHandler::ClaimedPrize& prize);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void CreateScroller();
  void SetupHeader();
  void JumpTo(int32_t item, float offset);
  void ShowCurrencyBar();
  void HideCurrencyBar();
  void Unsubscribe();
  static engine::Routine AutoScroll(engine::Ref<UICareerPrizeMenu> self);
  static engine::Routine WaitFeedbackAndUpdatePrizeStatus(engine::Ref<UICareerPrizeMenu> self,
                                                          CareerRanksHandler::ClaimedPrize prize);

  engine::EventToken claimedToken_ = 0;
  engine::Ref<CareerManager> claimedSource_;
  bool autoScrollRunning_ = false;
};
