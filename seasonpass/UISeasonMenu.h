/*
 * Declares a page component whose public Refs name the widgets it drives and whose private part
 * tracks its event subscriptions and running routines. News reaches it through handlers for season
 * status, claims, the pass purchase, skipped ranks and rows coming into view, with tokens kept so
 * the subscriptions can be ended. Three routines play the longer sequences, each with a handle and
 * a running flag. The auto-scroll and pass flags together decide whether input is accepted, while
 * the rank-skip flag is only reported. Callers get the page through Instance() and must check it
 * for null.
 */
#pragma once
// The season pass page: the season's header and bar, the time left, the
// prize track and the pass button. It animates what changed since the player
// last looked (a rank gained or skipped, the pass bought), flies the
// currency a claim won into the currency bar, and leaves for the main page
// when the season ends.

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "seasonpass/SeasonManager.h"

namespace engine {
// Names are enough here because members hold these types through Ref or shared_ptr and methods
// take only pointers. SeasonManager.h has to be included in full, since the nested ClaimedPrize
// cannot be forward declared.
class Animation;
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class CorvellSeasonBundleData;
class CountdownShower;
class SeasonPrizeListAdapter;
class UIPage;
class UISeasonBarSwitcher;
class UISeasonItemPool;
class UISeasonScrollerNextInterestingPrize;
class UISeasonScrollerPassSection;

class UISeasonMenu : public engine::MonoBehaviour {
 public:
  static constexpr const char* kCurrencyBarEnter = "SeasonMenuCurrencyBar@Enter";
  static constexpr const char* kCurrencyBarExit = "SeasonMenuCurrencyBar@Exit";

  engine::Ref<engine::Animation> anim;
  engine::Ref<SeasonPrizeListAdapter> scrollerAdapter;
  engine::Ref<UISeasonScrollerPassSection> scrollerPassSection;
  engine::Ref<engine::ui::Image> bg, barSectionBg;
  engine::Ref<engine::GameObject> completedGO, progressGO;
  engine::Ref<UISeasonBarSwitcher> seasonBar;
  engine::Ref<engine::ui::Text> tfBarDescription, tfSeasonEnded;
  engine::Ref<engine::ui::Image> footerBg;
  engine::Ref<engine::ui::Text> tfFooterMainButton;
  engine::Ref<engine::GameObject> baloon;
  engine::Ref<engine::ui::Text> tfFooterBaloon;
  engine::Ref<engine::GameObject> btPass;
  engine::Ref<UISeasonScrollerNextInterestingPrize> nextInterestingPrize;
  engine::Ref<engine::GameObject> scrollBlock;
  engine::Ref<CountdownShower> countDownShower;
  engine::Ref<engine::ui::Image> headerImage;
  engine::Ref<UISeasonItemPool> seasonItemPool;
  engine::Ref<engine::GameObject> topBar;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  std::shared_ptr<CorvellSeasonBundleData> seasonBundleData;

  float SeasonBoxPrizeSavedOffset = -1.0f;
  bool cannotAffordSkipRank = false;
  uint64_t cashBefore = 0;
  // The default of -1 lies outside the rank rows, which the incentivizer popup counts from 0, so
  // it cannot be mistaken for a real row.
  int32_t cachedRankToShowAtStart = -1;
  int32_t currencyCollectionsRunning = 0;
  engine::Vector3 currencyFeedbackStartPosition{0.0f, 0.0f, 0.0f};

  // The page (shown or not), or null.
  static UISeasonMenu* Instance();
  // The popups the page and its track open.
  static void ShowPassPopup();
  static void ShowSkipRankPopup();

  void OnShow(UIPage* page);
  void OnHide(UIPage* page);
  // Forwards to the on-screen button's handler, so both ways of going back share one path and a
  // change there covers both.
  void OnBackButton() { Signal_OnBtBackRelease(); }
  void Signal_OnBtBackRelease();
  void Signal_OnPassButtonPressed();
  void OnClaimPrizeStartCollect(bool hardCurrency);
  void OnCannotAffordSkipRank();
  void ShowCurrencyBar();
  void HideCurrencyBar();
  void SetCurrencyFeedbackStartPostion(engine::Vector3 position) { currencyFeedbackStartPosition = position; }
  // Hands out a bare pointer without passing ownership; it is null while the Ref is unset.
  UISeasonItemPool* SeasonItemPool() const { return seasonItemPool.get(); }
  // A running rank-skip sequence does not block input by itself; code that must wait for it has to
  // ask RankSkippedRunning() as well.
  bool AreInputsEnabled() const { return !autoScrollRunning_ && !premiumRunning_; }
  bool IsAnimatingScroll() const { return autoScrollRunning_; }
  bool RankSkippedRunning() const { return rankSkippedRunning_; }

  void OnSeasonStatusChanged();
  void OnSeasonPrizeClaimed(const RYSeasonPass::SeasonManager::ClaimedPrize& prize);
  void OnPlayerBecomePremium();
  void OnRankSkipped();
  void OnObjectAppears(int32_t itemIndex, engine::GameObject* rowObject);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetupHeader();
  void SetupFooter();
  void SetupCountdown();
  void CreateScroller();
  void JumpTo(int32_t row, float fraction);
  void StartAutoScroll();
  void GoToMainPage();
  void Subscribe();
  void Unsubscribe(bool alsoClaims);
  static engine::Routine AutoScroll(engine::Ref<UISeasonMenu> self);
  // The prize is taken by value, unlike in OnSeasonPrizeClaimed, because a routine can outlive the
  // call that starts it and a reference might then dangle.
  static engine::Routine WaitFeedbackAndUpdatePrizeStatus(engine::Ref<UISeasonMenu> self,
                                                          RYSeasonPass::SeasonManager::ClaimedPrize prize);
  static engine::Routine PremiumSequence(engine::Ref<UISeasonMenu> self);
  static engine::Routine RankSkippedSequence(engine::Ref<UISeasonMenu> self);

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0, exitToken_ = 0;
  engine::EventToken statusToken_ = 0, claimedToken_ = 0, premiumToken_ = 0, skippedToken_ = 0, appearsToken_ = 0;
  engine::Ref<RYSeasonPass::SeasonManager> claimedSource_;
  engine::RoutineHandle autoScroll_{}, premium_{}, rankSkipped_{};
  // These flags, not the handles above, answer the public queries. One left true after its routine
  // has ended or been stopped would keep AreInputsEnabled() false, so every way out of a routine
  // must clear its flag.
  bool autoScrollRunning_ = false, premiumRunning_ = false, rankSkippedRunning_ = false;
  bool shown_ = false;
};
