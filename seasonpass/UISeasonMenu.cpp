/*
 * Runs the season page from its UIPage's enter event to its exit event. OnShow fills the prize
 * track from the rank table and the view pool, starts AutoScroll to place the track or play a
 * rank-up, then subscribes to the season manager and dresses the header and footer. Manager events
 * later refresh the page or start timed routines for claims, premium and skipped ranks. OnHide
 * undoes this, apart from the claim subscription, which lasts until destruction. Ranks count from
 * 1 for the presentation and rows from 0, so rank A sits in row A - 1.
 */
#include "seasonpass/UISeasonMenu.h"

#include <algorithm>
#include <vector>

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/PrizeMenuCurrency.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonPrizeListAdapter.h"
#include "seasonpass/SeasonSounds.h"
#include "seasonpass/UISeasonBarSwitcher.h"
#include "seasonpass/UISeasonItemPool.h"
#include "seasonpass/UISeasonScrollerPassSection.h"
#include "seasonpass/UISeasonScrollerPrizeRow.h"
#include "seasonpass/UISeasonUnlockPopup.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISeasonMenu, engine::MonoBehaviour);

namespace {
using SM = RYSeasonPass::SeasonManager;
using StateManagement::AppStateManager;

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  // Skips objects already in the wanted state, so they get no needless activation call.
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

bool DynamicActive(const char* name) {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr && dynamic->IsNamedElementActive(name);
}

UIDynamic::UIElement* ShowDynamic(const char* name) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr ? dynamic->ShowElement(name) : nullptr;
}

void ShowUnlock(const char* name, bool seasonPassUnlock) {
  // A missing manager or an element of another type both end as a null cast, and then nothing is
  // set up.
  if (auto* popup = dynamic_cast<UISeasonUnlockPopup*>(ShowDynamic(name))) popup->Setup(seasonPassUnlock);
}

void HideDynamic(const char* name, bool animate) {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->HideElement(name, animate);
}

// Empty when there is no page manager or no popup in front; Update takes that as the sign that the
// shop has closed.
std::string FrontPopupName() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr ? front->gameObject()->name() : std::string();
}

uint64_t Cash() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.hardCurrency : 0;
}
}  // namespace

// Looks the page up at each call and keeps no static pointer that could outlive it.
UISeasonMenu* UISeasonMenu::Instance() { return engine::FindObjectOfType<UISeasonMenu>(true); }

void UISeasonMenu::ShowPassPopup() { ShowDynamic("UISeasonPassPopup"); }
void UISeasonMenu::ShowSkipRankPopup() { ShowDynamic("UISeasonSkipRankPopup"); }

void UISeasonMenu::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("scrollerAdapter", scrollerAdapter);
  v.Field("scrollerPassSection", scrollerPassSection);
  v.Field("bg", bg);
  v.Field("barSectionBg", barSectionBg);
  v.Field("completedGO", completedGO);
  v.Field("progressGO", progressGO);
  v.Field("seasonBar", seasonBar);
  v.Field("tfBarDescription", tfBarDescription);
  v.Field("tfSeasonEnded", tfSeasonEnded);
  v.Field("footerBg", footerBg);
  v.Field("tfFooterMainButton", tfFooterMainButton);
  v.Field("baloon", baloon);
  v.Field("tfFooterBaloon", tfFooterBaloon);
  v.Field("btPass", btPass);
  v.Field("nextInterestingPrize", nextInterestingPrize);
  v.Field("scrollBlock", scrollBlock);
  v.Field("countDownShower", countDownShower);
  v.Field("headerImage", headerImage);
  v.Field("seasonItemPool", seasonItemPool);
  v.Field("topBar", topBar);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
}

const engine::MessageTable& UISeasonMenu::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnBackButton", &UISeasonMenu::OnBackButton),
       engine::Message("Signal_OnBtBackRelease", &UISeasonMenu::Signal_OnBtBackRelease),
       engine::Message("Signal_OnPassButtonPressed", &UISeasonMenu::Signal_OnPassButtonPressed)});
  return table;
}

void UISeasonMenu::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    // The page's events start and end a showing, so without a UIPage component OnShow and OnHide
    // do not run from here. The tokens are kept because the handlers capture this.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { OnHide(left); });
  }
  prize_menu::AddCurrencyBarClips(anim.get());
}

void UISeasonMenu::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  // Here the claim listener goes too, since its handler would otherwise call into a destroyed
  // page.
  Unsubscribe(true);
}

void UISeasonMenu::GoToMainPage() {
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
  UIManager::GoToPage("MainPage");
}

// ---------------------------------------------------------------- show and hide

void UISeasonMenu::OnShow(UIPage*) {
  SM* season = SM::Get();
  // Leaves before shown_ is set and before anything is subscribed or allocated.
  if (season == nullptr || season->State == SM::SeasonState::INACTIVE) {
    GoToMainPage();
    return;
  }
  shown_ = true;
  if (AppStateManager* states = AppStateManager::Get()) states->ChangeState(StateManagement::State::SeasonMain, std::nullopt);
  Show(topBar, false);
  // Subscribed before CreateScroller fills the track, so rows that appear during the filling can
  // already receive the pass section.
  if (SeasonPrizeListAdapter* track = scrollerAdapter.get())
    appearsToken_ = track->OnObjectAppears.Subscribe(
        [this](int32_t index, engine::GameObject* row) { OnObjectAppears(index, row); });
  // Has to come before StartAutoScroll: JumpTo does nothing while the track is empty.
  CreateScroller();
  if (nextInterestingPrize) nextInterestingPrize->Init();
  StartAutoScroll();
  Subscribe();
  SetupCountdown();
  seasonBundleData = std::dynamic_pointer_cast<CorvellSeasonBundleData>(season->GetBundleData());
  // Without the season's art the page keeps its template's colours.
  if (const CorvellSeasonBundleData* art = seasonBundleData.get()) {
    if (headerImage && art->MenuImg) headerImage->SetSprite(art->MenuImg);
    if (barSectionBg) barSectionBg->SetColor(art->MenuBarSectionBgColor);
    if (tfBarDescription)
      if (auto* outline = tfBarDescription->gameObject()->GetComponent<engine::ui::Outline>())
        outline->effectColor = art->MenuBarDescriptionTextOutlineColor;
    if (bg) bg->SetColor(art->bgSeasonColor);
    if (footerBg) footerBg->SetColor(art->FooterBgColor);
  }
  SetupHeader();
  if (tfFooterMainButton) tfFooterMainButton->SetText(UIDynamic::LocalizedText("battle_pass_name"));
  SetupFooter();
}

void UISeasonMenu::OnHide(UIPage*) {
  shown_ = false;
  if (SeasonPrizeListAdapter* track = scrollerAdapter.get()) {
    track->OnObjectAppears.Unsubscribe(appearsToken_);
    track->DeallocSeasonItemPool();
  }
  appearsToken_ = 0;
  // From here until the next Malloc the pool hands out null.
  if (UISeasonItemPool* pool = seasonItemPool.get()) pool->Dealloc();
  if (AppStateManager* states = AppStateManager::Get()) states->Back(true, false, false);
  // Stopped routines do not reach their last lines, so their running flags are cleared here.
  // RankSkippedSequence waits on autoScrollRunning_ and would otherwise wait for a routine that is
  // gone.
  if (autoScrollRunning_) StopRoutine(autoScroll_);
  if (premiumRunning_) StopRoutine(premium_);
  autoScrollRunning_ = premiumRunning_ = false;
  Unsubscribe(false);
  SeasonBoxPrizeSavedOffset = -1.0f;
  // The callback that counts a collection down cannot come once its routine is stopped, so the
  // count goes back to zero by hand. A count left above zero would keep the currency bar from
  // being hidden at the next showing.
  if (currencyCollectionsRunning > 0) {
    StopAllRoutines();
    rankSkippedRunning_ = false;
    currencyCollectionsRunning = 0;
  }
}

void UISeasonMenu::Subscribe() {
  SM* season = SM::Get();
  if (season == nullptr) return;
  statusToken_ = season->OnSeasonStatusChanged.Subscribe([this] { OnSeasonStatusChanged(); });
  // The claim listener outlives the showing: a bag claimed here hides the page
  // before its claim is recorded, and the next opening still shows its row.
  if (RYSeasonPass::SeasonManager* before = claimedSource_.get()) before->OnSeasonPrizeClaimed.Unsubscribe(claimedToken_);
  claimedToken_ = season->OnSeasonPrizeClaimed.Subscribe(
      [this](const SM::ClaimedPrize& prize) { OnSeasonPrizeClaimed(prize); });
  claimedSource_ = season;
  premiumToken_ = season->OnPlayerBecomePremium.Subscribe([this] { OnPlayerBecomePremium(); });
  skippedToken_ = season->OnRankSkipped.Subscribe([this] { OnRankSkipped(); });
}

void UISeasonMenu::Unsubscribe(bool alsoClaims) {
  // The claim token is handled apart, through claimedSource_, because that subscription can be
  // older than this showing and must end at the manager that issued it.
  if (SM* season = SM::Get()) {
    season->OnSeasonStatusChanged.Unsubscribe(statusToken_);
    season->OnPlayerBecomePremium.Unsubscribe(premiumToken_);
    season->OnRankSkipped.Unsubscribe(skippedToken_);
  }
  statusToken_ = premiumToken_ = skippedToken_ = 0;
  if (alsoClaims) {
    if (RYSeasonPass::SeasonManager* source = claimedSource_.get()) source->OnSeasonPrizeClaimed.Unsubscribe(claimedToken_);
    claimedSource_ = nullptr;
    claimedToken_ = 0;
  }
}

// ---------------------------------------------------------------- header, footer, track

void UISeasonMenu::SetupCountdown() {
  SM* season = SM::Get();
  if (!countDownShower || season == nullptr) return;
  countDownShower->activeTextId = "battle_pass_timer_main";
  countDownShower->SetRemainigTime(season->GetElapsedTimer(), UIDynamic::LocalizedText("battle_pass_timer_main"));
}

void UISeasonMenu::SetupHeader() {
  const SM* season = SM::Get();
  if (season == nullptr) return;
  // An extended or announced season takes this branch as well as a completed one, because the
  // progress bar is for a season still being played. The text then depends on whether prizes are
  // left to claim.
  if (season->State != SM::SeasonState::ACTIVE || season->SeasonCompleted()) {
    if (tfSeasonEnded && seasonBundleData)
      if (auto* outline = tfSeasonEnded->gameObject()->GetComponent<engine::ui::Outline>())
        outline->effectColor = seasonBundleData->MenuBarDescriptionTextOutlineColor;
    Show(progressGO, false);
    Show(completedGO, true);
    if (tfSeasonEnded)
      tfSeasonEnded->SetText(UIDynamic::LocalizedText(season->AllPrizesClaimed() ? "battle_pass_season_ends_without_claim"
                                                                                 : "battle_pass_season_ends_claim"));
  } else {
    Show(progressGO, true);
    Show(completedGO, false);
    if (seasonBar) seasonBar->InitActiveBar(seasonBundleData);
    if (tfBarDescription) tfBarDescription->SetText(UIDynamic::LocalizedText("battle_pass_bar_description"));
  }
}

void UISeasonMenu::SetupFooter() {
  const SM* season = SM::Get();
  // The offer is for players without the pass. With no season manager the balloon and the button
  // hide as well.
  const bool offer = season != nullptr && !season->IsPremiumUser;
  Show(baloon, offer);
  Show(btPass, offer);
  if (tfFooterBaloon) tfFooterBaloon->SetText(UIDynamic::LocalizedText("menu_get_it"));
}

void UISeasonMenu::JumpTo(int32_t row, float fraction) {
  SeasonPrizeListAdapter* track = scrollerAdapter.get();
  // The empty check also protects the clamp, whose upper bound would be -1. With 10 rows, a
  // request for row 12 goes to row 9.
  if (track == nullptr || track->GetItemsCount() == 0) return;
  track->ScrollTo(std::clamp(row, 0, track->GetItemsCount() - 1), fraction, 0.0f);
}

void UISeasonMenu::CreateScroller() {
  SM* season = SM::Get();
  SeasonPrizeListAdapter* track = scrollerAdapter.get();
  if (season == nullptr || track == nullptr) return;
  if (UISeasonScrollerPassSection* section = scrollerPassSection.get()) {
    section->Setup();
    // The pass section starts hidden; OnObjectAppears attaches it to the object that shows row 0.
    section->gameObject()->SetActive(false);
  }
  const int32_t R = season->ActualProgressionData.rank;
  track->OrderingRank = R;
  // The pool is filled before the track is initialised, so rows can take ready-made views from the
  // start.
  if (UISeasonItemPool* pool = seasonItemPool.get()) pool->Malloc(transform());
  std::vector<SeasonProgressionConfigDataForScroller> rows;
  if (const RYSeasonPass::RankTable* ranks = season->Ranks())
    for (const auto& [rank, row] : *ranks) rows.push_back({row, seasonItemPool});
  track->Initialize(this, std::move(rows));
  // A saved offset of zero or more overrides the choice of row below. OnHide sets it back to -1,
  // so it serves one showing.
  if (SeasonBoxPrizeSavedOffset >= 0.0f) {
    JumpTo(1, 0.0f);
    return;
  }
  // Starts at the current rank's row. After a rank-up it is the row before, where the marker still
  // stands; otherwise the first row with a claimable prize wins. At rank 7 that means row 6 by
  // default, row 5 after a rank-up, or row 2 if that is the first with something to claim. At rank
  // 0 the result is raised to row 0.
  int32_t target = R - 1;
  if (season->RankUp) {
    target = R - 2;
  } else {
    for (int32_t r = 0; r < track->GetItemsCount(); ++r) {
      if (season->HowManyClaimablesPrizesInSpecificRankRow(r) > 0) {
        target = r;
        break;
      }
    }
  }
  JumpTo(std::max(0, target), 0.0f);
}

// ---------------------------------------------------------------- sequences

void UISeasonMenu::StartAutoScroll() {
  // Set before the start, because the routine clears the flag itself. If it ended inside
  // StartRoutine, a flag set afterwards would stay true.
  autoScrollRunning_ = true;
  autoScroll_ = StartRoutine(AutoScroll(engine::Ref<UISeasonMenu>(this)));
}

// Places the track at the start of a showing and after a skipped rank, or plays the rank-up when
// the manager's RankUp flag is set. It holds the page by reference, so that it can tell after a
// wait whether the page still exists. Without counting the waits for the welcome popup and the
// row, the rank-up takes 5.75 seconds.
engine::Routine UISeasonMenu::AutoScroll(engine::Ref<UISeasonMenu> self) {
  SM* season = SM::Get();
  SeasonPrizeListAdapter* track = self->scrollerAdapter.get();
  if (season == nullptr || track == nullptr) {
    self->autoScrollRunning_ = false;
    co_return;
  }
  track->OrderingRank = season->ActualProgressionData.rank;
  // Blocks scrolling until the end of the routine, so the rows it works on stay in place.
  Show(self->scrollBlock, true);
  const int32_t A = season->ActualProgressionData.rank;
  CorvellSeasonPassManager* corvell = CorvellSeasonPassManager::Get();
  if (season->State != SM::SeasonState::INACTIVE && corvell != nullptr && corvell->ShouldSeeWelcomePopup()) {
    ShowDynamic("UISeasonWelcomePopup");
    // Marked as seen as soon as it is asked for, so the next showing does not bring it up again.
    corvell->UpdateWelcomePopupSeen();
  }
  if (!season->RankUp) {
    // At rank 0 or 1 the track goes to its top, and a cached rank is left for later. Above that a
    // cached rank goes first and is used up; -1 means there is none.
    if (A <= 1) {
      self->JumpTo(0, 1.0f);
    } else if (self->cachedRankToShowAtStart == -1) {
      self->JumpTo(corvell != nullptr ? corvell->GetFirstRankWithPrizeOrLast() : A - 1, 0.5f);
    } else {
      self->JumpTo(self->cachedRankToShowAtStart, 0.5f);
      self->cachedRankToShowAtStart = -1;
    }
  } else {
    // The rank-up presentation: the marker leaves the old row and lands on the new one.
    while (DynamicActive("UISeasonWelcomePopup")) co_await engine::NextFrame{};
    // The new rank's row may not be laid out yet. The wait for it ends after 5 seconds, and the
    // steps below then skip whichever row is null.
    const float waitedFrom = TimeManager::time();
    while (self->scrollerAdapter && self->scrollerAdapter->GetItemByIndex(A - 1) == nullptr &&
           TimeManager::time() - waitedFrom < 5.0f)
      co_await engine::NextFrame{};
    // Rows are looked up again after a wait because the track can have dropped or reused them
    // meanwhile. For rank 7 the old row is index 5 and the new one index 6.
    auto row = [&self](int32_t index) -> UISeasonScrollerPrizeRow* {
      return self->scrollerAdapter ? self->scrollerAdapter->GetItemByIndex(index) : nullptr;
    };
    // The last sibling is drawn on top, so the marker is not covered by neighbouring rows while it
    // leaves. The new row gets the same treatment before the marker lands.
    if (UISeasonScrollerPrizeRow* old = row(A - 2)) old->transform()->SetAsLastSibling();
    // The new row looks locked until the marker has arrived; SetLockedObj(false) below opens it.
    if (UISeasonScrollerPrizeRow* now = row(A - 1)) now->SetLockedObj(true);
    co_await engine::WaitForSeconds{0.25f};
    if (UISeasonScrollerPrizeRow* old = row(A - 2)) old->StartHideSkipRank();
    co_await engine::WaitForSeconds{0.25f};
    if (UISeasonScrollerPrizeRow* old = row(A - 2)) old->StartHidingCurrentRank();
    SeasonSounds::Play("season_bar_disappears");
    SeasonSounds::Play("lucky_circle_vanishes");
    co_await engine::WaitForSeconds{1.0f};
    ShowUnlock(UISeasonUnlockPopup::kTierInstance, false);
    if (UISeasonScrollerPrizeRow* now = row(A - 1)) now->transform()->SetAsLastSibling();
    co_await engine::WaitForSeconds{1.5f};
    co_await engine::WaitForSeconds{0.75f};
    if (UISeasonScrollerPrizeRow* now = row(A - 1)) now->StartShowingCurrentRank();
    SeasonSounds::Play("season_bar_appears");
    SeasonSounds::Play("sent_gift");
    co_await engine::WaitForSeconds{1.0f};
    // This pointer is kept from here on because no wait lies between the lookup and its last use
    // in now->Refresh().
    UISeasonScrollerPrizeRow* now = row(A - 1);
    const int32_t rows = self->scrollerAdapter ? self->scrollerAdapter->GetItemsCount() : 0;
    // The last row has no next rank to skip to: with 10 rows, rank 9 gets the button and rank 10
    // does not.
    if (now != nullptr && A < rows) now->ShowSkipRank();
    SeasonSounds::Play("menu_stats_upgrade_ready");
    // The manager's flag goes first: the refresh reads the statuses after the rank-up.
    season->RankUp = false;
    if (now != nullptr) {
      now->StartRankGlowAnim();
      if (UISeasonScrollerPrizeRow* old = row(A - 2)) {
        old->HideCurrentRankFx();
        // Their disappear clips have ended: the marker and the button are gone.
        old->HideSkipRank();
        Show(old->currentRank, false);
      }
      now->ShowCurrentRankFx();
      now->SetLockedObj(false);
      now->Refresh();
    }
    co_await engine::WaitForSeconds{1.0f};
  }
  // The page may have been destroyed during the waits, and the lines below would then write to it.
  if (!self) co_return;
  Show(self->scrollBlock, false);
  if (self->scrollerAdapter) self->scrollerAdapter->OrderingRank = season->ActualProgressionData.rank;
  self->autoScrollRunning_ = false;
}

void UISeasonMenu::OnSeasonPrizeClaimed(const SM::ClaimedPrize& prize) {
  const CorvellSeasonPassManager* corvell = CorvellSeasonPassManager::Get();
  if (corvell == nullptr) return;
  // A bag is remembered for the next AutoScroll instead of being refreshed here, because claiming
  // it takes the player off this page.
  if (PlayerData::ProductIsBag(corvell->GetPrizeId(prize.rank, prize.prizeType))) {
    cachedRankToShowAtStart = prize.rank;
    return;
  }
  // The claim subscription outlives the showing, so this can arrive while the page is inactive and
  // no routine should be started on it.
  if (gameObject()->activeInHierarchy()) StartRoutine(WaitFeedbackAndUpdatePrizeStatus(engine::Ref<UISeasonMenu>(this), prize));
}

// The prize is taken by value: the event's reference may be gone by the time the routine resumes.
engine::Routine UISeasonMenu::WaitFeedbackAndUpdatePrizeStatus(engine::Ref<UISeasonMenu> self, SM::ClaimedPrize prize) {
  // Gives the prize feedback time to come to the front. The loop below would end at once if it
  // were checked too early.
  co_await engine::WaitForSeconds{0.5f};
  while (CorvellSeasonPassManager::PrizeFeedbackInFront()) co_await engine::NextFrame{};
  if (!self) co_return;
  self->SetupHeader();
  if (self->scrollerAdapter) self->scrollerAdapter->OnSeasonPrizeClaimed(prize);
}

// ---------------------------------------------------------------- currency

void UISeasonMenu::OnClaimPrizeStartCollect(bool hardCurrency) {
  // Called before the count goes up, so the helper sees how many collections were already running.
  ShowCurrencyBar();
  if (!gameObject()->activeInHierarchy()) return;
  ++currencyCollectionsRunning;
  engine::Ref<UISeasonMenu> self(this);
  StartRoutine(prize_menu::CollectCurrency(engine::Ref<engine::MonoBehaviour>(this), hardCurrency,
                                           currencyFeedbackStartPosition, [self] {
                                             UISeasonMenu* me = self.get();
                                             if (me == nullptr) return;
                                             // The bar hides when the last collection ends: with
                                             // two running, the first callback takes the count
                                             // from 2 to 1 and leaves the bar, the second takes it
                                             // to 0 and hides it. If OnHide has already reset the
                                             // count, it stays at 0.
                                             const int32_t before = me->currencyCollectionsRunning;
                                             me->currencyCollectionsRunning = std::max(0, before - 1);
                                             if (before == 1) me->HideCurrencyBar();
                                           }));
}

void UISeasonMenu::ShowCurrencyBar() {
  prize_menu::ShowCurrencyBar(anim.get(), currencyBarPlaceholder.get(), currencyCollectionsRunning);
}

void UISeasonMenu::HideCurrencyBar() { prize_menu::HideCurrencyBar(anim.get()); }

// ---------------------------------------------------------------- premium, skip

void UISeasonMenu::OnPlayerBecomePremium() {
  SetupFooter();
  premiumRunning_ = true;
  premium_ = StartRoutine(PremiumSequence(engine::Ref<UISeasonMenu>(this)));
}

// Shows the unlock popup, then updates the rows once it has closed, so the player sees them
// change. Scrolling comes back a second later.
engine::Routine UISeasonMenu::PremiumSequence(engine::Ref<UISeasonMenu> self) {
  Show(self->scrollBlock, true);
  ShowUnlock("UISeasonUnlockPopup", true);
  // Leaves the popup time to become active; if it were not active yet, the loop below would take
  // it for closed.
  co_await engine::WaitForSeconds{0.1f};
  while (DynamicActive("UISeasonUnlockPopup")) co_await engine::NextFrame{};
  if (!self) co_return;
  if (self->scrollerAdapter) self->scrollerAdapter->OnPlayerBecomePremium();
  co_await engine::WaitForSeconds{1.0f};
  if (!self) co_return;
  Show(self->scrollBlock, false);
  self->premiumRunning_ = false;
}

void UISeasonMenu::OnCannotAffordSkipRank() {
  // Remembers that the player went to the shop for this. Update picks the matter up again when no
  // popup is in front, and compares the cash with cashBefore.
  cannotAffordSkipRank = true;
  UIShopScrollerPage::areaToBeShownAtStartup = "Cash";
  UIShopScrollerPage::shopOpenedFromFooter = false;
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
  cashBefore = Cash();
}

void UISeasonMenu::OnRankSkipped() {
  rankSkippedRunning_ = true;
  rankSkipped_ = StartRoutine(RankSkippedSequence(engine::Ref<UISeasonMenu>(this)));
}

// Presents a rank bought with currency: shows the currency bar, scrolls to the row of the old
// rank, lets AutoScroll play the rank-up and refreshes the header afterwards.
engine::Routine UISeasonMenu::RankSkippedSequence(engine::Ref<UISeasonMenu> self) {
  SM* season = SM::Get();
  if (season == nullptr) co_return;
  Show(self->scrollBlock, true);
  self->ShowCurrencyBar();
  co_await engine::WaitForSeconds{0.15f};
  if (!self) co_return;
  // Tells the interface objects below the page manager to refresh; objects without that handler
  // are passed over without an error.
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  // The manager already holds the new rank. At R = 7 the track is ordered as for rank 6 and
  // scrolls to row 5, the old rank's row, before the ordering moves on to 7.
  const int32_t R = season->ActualProgressionData.rank;
  if (SeasonPrizeListAdapter* track = self->scrollerAdapter.get()) {
    track->OrderingRank = R - 1;
    if (track->GetItemsCount() > 0)
      track->SmoothScrollTo(std::clamp(R - 2, 0, track->GetItemsCount() - 1), 0.5f, 0.0f, 0.0f);
  }
  co_await engine::WaitForSeconds{0.5f};
  if (!self) co_return;
  if (self->scrollerAdapter) self->scrollerAdapter->OrderingRank = R;
  // AutoScroll is started again and followed through its flag, so the header changes after the
  // marker has landed. OnHide also clears that flag, which ends the wait.
  self->StartAutoScroll();
  while (self && self->autoScrollRunning_) co_await engine::NextFrame{};
  if (!self) co_return;
  self->SetupHeader();
  co_await engine::WaitForSeconds{1.5f};
  if (!self) co_return;
  self->HideCurrencyBar();
  self->rankSkippedRunning_ = false;
}

// ---------------------------------------------------------------- buttons and frames

void UISeasonMenu::Signal_OnBtBackRelease() {
  if (!AreInputsEnabled()) return;
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
  SeasonSounds::Play("click");
}

void UISeasonMenu::Signal_OnPassButtonPressed() {
  if (!AreInputsEnabled()) return;
  ShowPassPopup();
}

void UISeasonMenu::Update() {
  // An Update outside a showing must not send the player to the main page or open popups.
  if (!shown_) return;
  SM* season = SM::Get();
  // Checked in each frame, so that leaving can wait until inputs are enabled and a claim in
  // progress has finished.
  if (season != nullptr && season->State == SM::SeasonState::INACTIVE && AreInputsEnabled() && !season->IsClaimingPrize()) {
    GoToMainPage();
    return;
  }
  // Runs once after the shop closes, since the flag is cleared first. The skip popup returns if
  // the cash has grown, for example from 50 to 150; with no purchase the track is just placed
  // again.
  if (cannotAffordSkipRank && FrontPopupName().empty()) {
    cannotAffordSkipRank = false;
    JumpTo(std::max(0, (season != nullptr ? season->ActualProgressionData.rank : 0) - 2), 0.5f);
    if (Cash() > cashBefore) ShowSkipRankPopup();
  }
}

void UISeasonMenu::OnSeasonStatusChanged() {
  const SM* season = SM::Get();
  if (season == nullptr) return;
  // While the season lasts, a status change refreshes the header and the time left. Once it is
  // inactive, the season's popups close before the page is left, so they do not stay over the main
  // page.
  if (season->State != SM::SeasonState::INACTIVE) {
    SetupHeader();
    SetupCountdown();
    return;
  }
  if (DynamicActive("UISeasonWelcomePopup")) HideDynamic("UISeasonWelcomePopup", true);
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->IsNamedElementActive("UISeasonPassIncentivizerPopup"))
    HideDynamic("UISeasonPassIncentivizerPopup", true);
  GoToMainPage();
}

// Keeps the single pass section on whichever row object currently shows item 0, since the track
// reuses row objects.
void UISeasonMenu::OnObjectAppears(int32_t itemIndex, engine::GameObject* rowObject) {
  UISeasonScrollerPassSection* section = scrollerPassSection.get();
  if (section == nullptr || rowObject == nullptr) return;
  engine::Transform* t = section->transform();
  if (itemIndex == 0) {
    t->SetParent(rowObject->transform(), true);
    t->SetAsFirstSibling();
    section->gameObject()->SetActive(true);
    // SetParent was asked to keep the world position, so the section is moved to its place within
    // the new row here.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(t)) rect->SetAnchoredPosition({0.0f, 0.0f});
  } else if (t->parent() == rowObject->transform()) {
    section->gameObject()->SetActive(false);
  }
}
