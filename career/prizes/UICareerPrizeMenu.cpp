/*
 * Runs the career reward page from opening to leaving. Show builds the list, listens for claims,
 * fills the header and starts AutoScroll, which either jumps to a useful row and ends at once or
 * plays the rank-up over several seconds. Claims come back through the ranks handler's event and
 * refresh the header and the row after a short wait, while currency claims also run a collect
 * routine that shares one bar. Hide undoes this: it returns the prize views, drops the
 * subscription and stops the sequences that are still running.
 */
#include "career/prizes/UICareerPrizeMenu.h"

#include <algorithm>
#include <vector>

#include "career/core/CareerManager.h"
#include "career/prizes/UICareerPrizeListAdapter.h"
#include "career/prizes/UICareerScrollerPrizeRow.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionProgressBar.h"
#include "persistence/PlayerData.h"
#include "seasonpass/PrizeMenuCurrency.h"
#include "seasonpass/SeasonItemDataFactory.h"
#include "seasonpass/SeasonSounds.h"
#include "seasonpass/UISeasonItemPool.h"
#include "seasonpass/UISeasonUnlockPopup.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/Gradient.h"

ENGINE_REGISTER_TYPE(UICareerPrizeMenu, UIDynamic::UIDynamicPage);

namespace {

// Null while there is no CareerManager, so callers check before use. The pointer refers to a part
// of the manager and owns nothing.
CareerRanksHandler* Ranks() {
  CareerManager* career = CareerManager::Instance();
  return career != nullptr ? &career->careerRanksHandler() : nullptr;
}

// Skips a null reference and an object already in the wanted state. It compares the object's own
// flag, so an inactive parent does not matter.
void ToggleGO(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

// Switches the whole game object that carries the component, not the component alone.
template <class C>
void ToggleComponent(const engine::Ref<C>& c, bool active) {
  if (c && c->gameObject()->activeSelf() != active) c->gameObject()->SetActive(active);
}

engine::Color32 ToColor32(engine::Color c) {
  // Adding 0.5 before the cast rounds to the nearest step instead of cutting off: 0.5 gives 127.5
  // + 0.5 = 128. The clamp comes first, so 1.2 ends at 255 rather than overflowing the byte.
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return engine::Color32{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

UICareerPrizeMenu* UICareerPrizeMenu::Instance() {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr ? dynamic->GetElement<UICareerPrizeMenu>() : nullptr;
}

void UICareerPrizeMenu::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPage::Fields(v);
  v.Field("topBar", topBar);
  v.Field("scrollerAdapter", scrollerAdapter);
  v.Field("careerItemPool", careerItemPool);
  v.Field("scrollBlock", scrollBlock);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("anim", anim);
  v.Field("headerProgressBar", headerProgressBar);
  v.Field("headerPrizeImage", headerPrizeImage);
  v.Field("headerStarRays", headerStarRays);
  v.Field("headerMaxStarsText", headerMaxStarsText);
  v.Field("headerDescriptionText", headerDescriptionText);
  v.Field("headerGradientBG", headerGradientBG);
  v.Field("headerGradientTopStandard", headerGradientTopStandard);
  v.Field("headerGradientBottomStandard", headerGradientBottomStandard);
  v.Field("headerGradientTopMax", headerGradientTopMax);
  v.Field("headerGradientBottomMax", headerGradientBottomMax);
  v.Field("headerBackgroundImage", headerBackgroundImage);
}

const engine::MessageTable& UICareerPrizeMenu::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPage::Messages(),
      {engine::Message("Signal_OnBtBackRelease", &UICareerPrizeMenu::Signal_OnBtBackRelease)});
  return table;
}

void UICareerPrizeMenu::Awake() {
  UIDynamic::UIDynamicPage::Awake();
  prize_menu::AddCurrencyBarClips(anim.get());
}

void UICareerPrizeMenu::OnDestroy() {
  // A page destroyed while shown may not have passed through Hide, so the subscription is dropped
  // here as well.
  Unsubscribe();
  UIDynamic::UIDynamicPage::OnDestroy();
}

bool UICareerPrizeMenu::AreInputsEnabled() const {
  // The auto-scroll flag comes first, so the back button does nothing until a rank-up sequence has
  // ended.
  return !autoScrollRunning_ && UIRoot::IsInputValid() && UIRoot::InputsEnabled();
}

// ---------------------------------------------------------------- show and hide

void UICareerPrizeMenu::Show() {
  UIDynamic::UIDynamicPage::Show();
  // The packaged sprites live in the game's sprite database.
  headerBackgroundSprite = SeasonItemDataFactory::DatabaseSprite("sp_career_header");
  if (headerBackgroundImage && headerBackgroundSprite) headerBackgroundImage->SetSprite(headerBackgroundSprite);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->ResumeRendering();
  ToggleGO(topBar, false);
  ToggleGO(scrollBlock, false);
  CreateScroller();
  const CareerRanksHandler* ranks = Ranks();
  if (ranks != nullptr)
    JumpTo(ranks->IsCareerRankCompleted() ? ranks->GetCurrentRank() - 1 : ranks->GetCurrentRank(), 0.5f);
  // A second Show without a Hide would otherwise overwrite the token and leave the older
  // subscription with no way to remove it.
  Unsubscribe();
  if (CareerManager* career = CareerManager::Instance()) {
    engine::Ref<UICareerPrizeMenu> self(this);
    claimedToken_ = career->careerRanksHandler().OnCareerPrizeClaimed.Subscribe(
        [self](const CareerRanksHandler::ClaimedPrize& prize) {
          if (UICareerPrizeMenu* me = self.get()) me->OnCareerPrizeClaimed(prize);
        });
    // The token belongs to this manager's event, so Unsubscribe goes back to the same manager
    // instead of asking for the current instance.
    claimedSource_ = career;
  }
  SetupHeader();
  // Must be set before the routine starts. AutoScroll can finish inside StartRoutine and clear the
  // flag; setting it afterwards would leave the page's input blocked.
  autoScrollRunning_ = true;
  // Its first step runs at once: without a rank-up it ends here.
  StartRoutine(AutoScroll(engine::Ref<UICareerPrizeMenu>(this)));
}

void UICareerPrizeMenu::Hide(bool animate) {
  UIDynamic::UIDynamicPage::Hide(animate);
  // The image lets go of the sprite before the page drops its own reference, so neither of them
  // keeps it alive while the page is hidden.
  if (headerBackgroundImage) headerBackgroundImage->SetSprite(nullptr);
  headerBackgroundSprite = nullptr;
  // The rows give their prize views back first, and the pool is emptied after that.
  if (UICareerPrizeListAdapter* list = scrollerAdapter.get()) list->DeallocSeasonItemPool();
  if (UISeasonItemPool* pool = careerItemPool.get()) pool->Dealloc();
  // The element's own hide has stepped the application state back.
  Unsubscribe();
  // A rank-up sequence cut short keeps its flag and plays at the next opening,
  // not on behind whatever page follows.
  if (collectRoutineCount > 0 || autoScrollRunning_) {
    StopAllRoutines();
    autoScrollRunning_ = false;
    // A stopped collect routine no longer reaches the callback that lowers this count, so it is
    // reset by hand. Otherwise the next claim would start above zero and the bar would not be
    // hidden at its end.
    collectRoutineCount = 0;
  }
}

void UICareerPrizeMenu::Unsubscribe() {
  // Does nothing without a remembered source, so Show, Hide and OnDestroy can call this in any
  // order and more than once.
  if (CareerManager* career = claimedSource_.get()) career->careerRanksHandler().OnCareerPrizeClaimed.Unsubscribe(claimedToken_);
  claimedSource_.Reset();
  claimedToken_ = 0;
}

void UICareerPrizeMenu::CreateScroller() {
  UICareerPrizeListAdapter* list = scrollerAdapter.get();
  const CareerRanksHandler* ranks = Ranks();
  if (list == nullptr || ranks == nullptr) return;
  // Set before Initialize, because binding rows calls ReorderChildren, which reads it.
  list->OrderingRank = ranks->GetCurrentRank();
  // The pool is filled before the rows exist, as each row is handed the pool when it is bound.
  if (UISeasonItemPool* pool = careerItemPool.get()) pool->Malloc(transform());
  std::vector<CareerProgressionConfigDataForScroller> rows;
  // The rank key is not passed on. Claims later use a rank directly as a list index, so the table
  // has to yield its ranks in order, starting at 0.
  for (const auto& [rank, row] : ranks->RankTable()) rows.push_back({row, careerItemPool});
  list->Initialize(this, std::move(rows));
  JumpTo(std::max(0, ranks->GetCurrentRank() - 1), 0.0f);
}

void UICareerPrizeMenu::JumpTo(int32_t item, float offset) {
  UICareerPrizeListAdapter* list = scrollerAdapter.get();
  // An empty list stops here, as the clamp below would get an upper bound of -1, under its lower
  // bound of 0.
  if (list == nullptr || list->GetItemsCount() == 0) return;
  // With 10 rows, item 12 goes to row 9 and item -1 to row 0, so callers may pass a rank just past
  // the end.
  list->ScrollTo(std::clamp(item, 0, list->GetItemsCount() - 1), offset, 0.0f);
}

void UICareerPrizeMenu::SetupHeader() {
  const CareerRanksHandler* ranks = Ranks();
  if (ranks == nullptr) return;
  const bool completed = ranks->IsCareerRankCompleted();
  const bool claimable = ranks->HasFreeClaimablePrize();
  // Switched off while the colours are chosen; it comes back on below with both ends set.
  if (Gradient* gradient = headerGradientBG.get()) gradient->SetEnabled(false);
  engine::Color top = headerGradientTopStandard, bottom = headerGradientBottomStandard;
  // The prize stays in the header while there is a rank left to reach or a free prize left to
  // claim. The star total replaces it when the career is complete and nothing is left to claim.
  if (!completed || claimable) {
    ToggleComponent(headerPrizeImage, true);
    ToggleComponent(headerMaxStarsText, false);
    ToggleGO(headerStarRays, true);
    const char* description = completed ? headerDescriptionMaxRankID : headerDescriptionStandardID;
    if (headerDescriptionText) headerDescriptionText->SetText(UIDynamic::LocalizedText(description));
    // The current rank is one past the index of the last reached row, so used as a table rank it
    // names the next prize. At rank 3 the last reached row is 2 and the header shows the prize of
    // rank 3. A completed career has no next rank and shows a prize still to be claimed.
    if (headerPrizeImage)
      headerPrizeImage->SetSprite(completed ? ranks->GetClaimablePrizeSprite()
                                            : ranks->GetFreePrizeSprite(ranks->GetCurrentRank()));
  } else {
    ToggleComponent(headerPrizeImage, false);
    ToggleComponent(headerMaxStarsText, true);
    if (headerMaxStarsText) headerMaxStarsText->SetText(std::to_string(ranks->GetMaxNumberOfStars()));
    ToggleGO(headerStarRays, false);
    top = headerGradientTopMax;
    bottom = headerGradientBottomMax;
    if (headerDescriptionText) headerDescriptionText->SetText(UIDynamic::LocalizedText(headerDescriptionMaxRankID));
  }
  if (Gradient* gradient = headerGradientBG.get()) {
    gradient->StartColor = ToColor32(top);
    gradient->EndColor = ToColor32(bottom);
    gradient->SetEnabled(true);
    gradient->Refresh();
  }
  if (ReroraMissionProgressBar* bar = headerProgressBar.get())
    bar->Setup(static_cast<float>(ranks->GetCurrentStars()), static_cast<float>(ranks->GetStarsToNextRank()));
}

// ---------------------------------------------------------------- the auto-scroll

engine::Routine UICareerPrizeMenu::AutoScroll(engine::Ref<UICareerPrizeMenu> self) {
  CareerRanksHandler* ranks = Ranks();
  if (ranks == nullptr) {
    self->autoScrollRunning_ = false;
    co_return;
  }
  ToggleGO(self->scrollBlock, true);
  int32_t R = ranks->GetCurrentRank();
  // This branch has no wait, so it runs to its end inside Show.
  if (!ranks->RankUp) {
    // After the last rank the current rank lies one past the final row, so it steps back by one.
    if (ranks->IsCareerRankCompleted()) R = R - 1;
    if (R <= 1) {
      self->JumpTo(0, 1.0f);
    } else if (self->cachedRankToShowAtStart != -1) {
      // A rank remembered from a bag claim wins over the first rank with a prize. It serves one
      // opening and is then reset to -1.
      self->JumpTo(self->cachedRankToShowAtStart, 0.5f);
      self->cachedRankToShowAtStart = -1;
    } else {
      self->JumpTo(ranks->GetFirstRankWithPrizeOrLast(), 0.5f);
    }
    ToggleGO(self->scrollBlock, false);
    self->autoScrollRunning_ = false;
    co_return;
  }
  // The rank-up: the marker leaves the old row and lands on the new one.
  auto row = [&self](int32_t index) -> UICareerScrollerPrizeRow* {
    // Rows are looked up again at each step, since a row can leave the view and the menu can go
    // away during a wait. A null result skips that step, and the sequence carries on.
    return self && self->scrollerAdapter ? self->scrollerAdapter->GetItemByIndex(index) : nullptr;
  };
  // The list may not have the new row in view yet. The wait is bounded, so a row that does not
  // turn up cannot hold the sequence for ever.
  const float from = TimeManager::time();
  while (row(R - 1) == nullptr && TimeManager::time() - from < 4.0f) co_await engine::NextFrame{};
  if (!self) co_return;
  if (R > 0)
    if (UICareerScrollerPrizeRow* old = row(R - 2)) old->transform()->SetAsLastSibling();
  // At current rank 5 the new row has index 4 and the old one index 3. The new row is shown locked
  // until the marker reaches it.
  if (UICareerScrollerPrizeRow* now = row(R - 1)) now->SetLockedObj(true);
  if (R >= 1) {
    if (UICareerScrollerPrizeRow* old = row(R - 2)) old->StartHidingCurrentRank();
    SeasonSounds::Play("season_bar_disappears");
    SeasonSounds::Play("lucky_circle_vanishes");
    co_await engine::WaitForSeconds{1.0f};
    // The old row was on top while its marker faded; now the new row takes that place, before its
    // own marker appears.
    if (UICareerScrollerPrizeRow* now = row(R - 1)) now->transform()->SetAsLastSibling();
    co_await engine::WaitForSeconds{0.75f};
  }
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
    if (auto* popup = dynamic_cast<UISeasonUnlockPopup*>(dynamic->ShowElement(UISeasonUnlockPopup::kTierInstance)))
      popup->Setup(false);
  // A fixed time for the popup. The sequence does not wait for it to close and goes on even if it
  // could not be shown.
  co_await engine::WaitForSeconds{2.0f};
  if (UICareerScrollerPrizeRow* now = row(R - 1)) now->StartShowingCurrentRank();
  SeasonSounds::Play("season_bar_appears");
  SeasonSounds::Play("sent_gift");
  co_await engine::WaitForSeconds{1.0f};
  SeasonSounds::Play("menu_stats_upgrade_ready");
  if (UICareerScrollerPrizeRow* now = row(R - 1)) {
    now->StartRankGlowAnim();
    if (UICareerScrollerPrizeRow* old = row(R - 2)) old->HideCurrentRankFx();
    now->ShowCurrentRankFx();
    // Unlocked before Refresh, so that the row is redrawn in its reached state.
    now->SetLockedObj(false);
    now->Refresh();
  }
  // Cleared once the last visible step has run. Leaving earlier plays the sequence again at the
  // next opening, while leaving during the final second does not.
  ranks->RankUp = false;
  co_await engine::WaitForSeconds{1.0f};
  if (!self) co_return;
  // The list and the page's inputs are released together, after the closing animation has had its
  // second.
  ToggleGO(self->scrollBlock, false);
  self->autoScrollRunning_ = false;
}

// ---------------------------------------------------------------- claims

void UICareerPrizeMenu::OnCareerPrizeClaimed(const CareerRanksHandler::ClaimedPrize& prize) {
  const CareerRanksHandler* ranks = Ranks();
  const CareerRanksHandler::CareerProgressionData* row = ranks != nullptr ? ranks->GetProgressionDataByRank(prize.rank) : nullptr;
  // A rank missing from the table counts as no bag and takes the normal refresh below.
  if (row != nullptr && PlayerData::ProductIsBag(row->freePrizeId)) {
    // The bag page takes over; the next opening shows this rank.
    cachedRankToShowAtStart = prize.rank;
    return;
  }
  // A hidden page needs no refresh, as Show builds the list and the header again.
  if (gameObject()->activeInHierarchy()) StartRoutine(WaitFeedbackAndUpdatePrizeStatus(engine::Ref<UICareerPrizeMenu>(this), prize));
}

// The prize is taken by value because the routine outlives the event call that passed the
// reference.
engine::Routine UICareerPrizeMenu::WaitFeedbackAndUpdatePrizeStatus(engine::Ref<UICareerPrizeMenu> self,
                                                                   CareerRanksHandler::ClaimedPrize prize) {
  co_await engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  self->SetupHeader();
  if (UICareerPrizeListAdapter* list = self->scrollerAdapter.get()) list->OnCareerPrizeClaimed(prize);
}

void UICareerPrizeMenu::OnClaimPrizeStartCollect(bool hardCurrency) {
  // Left before the answer came: the shared bar belongs to the page in front
  // now, and its counters catch up with the wallet by themselves.
  if (!IsShown() || !gameObject()->activeInHierarchy()) return;
  // Called before the count goes up, so the first claim passes 0 and a claim during another
  // collection passes a higher number.
  ShowCurrencyBar();
  ++collectRoutineCount;
  engine::Ref<UICareerPrizeMenu> self(this);
  StartRoutine(prize_menu::CollectCurrency(engine::Ref<engine::MonoBehaviour>(this), hardCurrency,
                                           currencyFeedbackStartPosition, [self] {
                                             UICareerPrizeMenu* me = self.get();
                                             if (me == nullptr) return;
                                             // With two collections running, the first to end sees
                                             // 2 and leaves the bar up; the second sees 1 and
                                             // hides it. A callback that comes after Hide has
                                             // reset the count sees 0, keeps it at 0 and does not
                                             // touch the bar.
                                             const int32_t before = me->collectRoutineCount;
                                             me->collectRoutineCount = std::max(0, before - 1);
                                             if (before == 1) me->HideCurrencyBar();
                                           }));
}

void UICareerPrizeMenu::ShowCurrencyBar() {
  prize_menu::ShowCurrencyBar(anim.get(), currencyBarPlaceholder.get(), collectRoutineCount);
}

void UICareerPrizeMenu::HideCurrencyBar() { prize_menu::HideCurrencyBar(anim.get()); }

// ---------------------------------------------------------------- back

void UICareerPrizeMenu::ManageBackButton() { Signal_OnBtBackRelease(); }

void UICareerPrizeMenu::Signal_OnBtBackRelease() {
  // An ignored tap ends here, before the click sound and before anything is paused.
  if (!AreInputsEnabled()) return;
  // Pairs with the ResumeRendering call in Show.
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->PauseRendering();
  // The game manager hears of the change before the page switch itself.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("Career3DPage", false);
  UIManager::GoToPage("Career3DPage");
  SeasonSounds::Play("click");
}
