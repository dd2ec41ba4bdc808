/*
 * Fills the inbox list with received gifts and open requests, and plays what follows when gifts
 * are accepted. FillRoutine waits for running friend requests, builds scrollerEntries and picks
 * the buttons to show; EvaluateTotalCoins reads the same entries for the coin total. The end of a
 * gift flow starts AcceptedSequence, which animates the rows, waits for their exits to be reported
 * back, then refills the list and evaluates the total again. The long steps are routines whose
 * handles are kept so they can be stopped or tested for, and they check after each wait that the
 * section still exists.
 */
#include "social/pages/UIPlayWithFriendsInboxSection.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "core/qrt/QRTEasing.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "economy/UICoinsFeedback.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/GiftsListAdapter.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/UIGiftRequestItem.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/panels/UISendGiftsPanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/UIFloatingImageController.h"

ENGINE_REGISTER_TYPE(UIPlayWithFriendsInboxSection, engine::MonoBehaviour);

using Section = UIPlayWithFriendsInboxSection;

namespace {

void Visible(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, 1.0f, false);
}
void SetX(const engine::Ref<engine::ui::RectTransform>& rect, float x) {
  if (!rect) return;
  engine::Vector2 p = rect->anchoredPosition();
  p.x = x;
  rect->SetAnchoredPosition(p);
}
// Wraps the engine's generator in a plain function, because CountDownNext takes its random source
// as a function pointer and so can also run on a fixed one.
int32_t EngineRange(int32_t lo, int32_t hi) { return engine::Random::Range(lo, hi); }

}  // namespace

void Section::Fields(engine::FieldVisitor& v) {
  v.Field("listRoot", listRoot);
  v.Field("listContent", listContent);
  v.Field("giftsList", giftsList);
  v.Field("btAcceptAllGo", btAcceptAllGo);
  v.Field("btRequestGo", btRequestGo);
  v.Field("btInviteGo", btInviteGo);
  v.Field("emptyGo", emptyGo);
  v.Field("tfEmptyTitle", tfEmptyTitle);
  v.Field("tfEmptyDescription", tfEmptyDescription);
  v.Field("tfAcceptAll", tfAcceptAll);
  v.Field("tfInvite", tfInvite);
  v.Field("loadingGo", loadingGo);
  v.Field("totalGo", totalGo);
  v.Field("tfTotal", tfTotal);
  v.Field("totalRect", totalRect);
  v.Field("acceptAllBox", acceptAllBox);
  v.Field("requestBox", requestBox);
  v.Field("coinsAnim", coinsAnim);
}

const engine::MessageTable& Section::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnAcceptAllRelease", &Section::Signal_OnAcceptAllRelease),
                                           engine::Message("Signal_OnRequestRelease", &Section::Signal_OnRequestRelease),
                                           engine::Message("Signal_OnInviteRelease", &Section::Signal_OnInviteRelease)});
  return table;
}

// Looked up on each call and null when no page is above the section, so callers test the result.
UIPlayWithFriendsPage* Section::Page() const { return GetComponentInParent<UIPlayWithFriendsPage>(true); }

// Turns the manager's lists into rows in a fixed order: received gifts first, then requests, then
// suggested requests. The last two become the same kind of row, a gift to send.
std::vector<UIGiftData> Section::BuildEntries(const GiftsManager& gifts) {
  std::vector<UIGiftData> entries;
  const std::vector<std::string> returnable = gifts.GetAllIdsOfGiftsToReturn();
  for (const GiftData& g : gifts.GetAllReceivedGifts()) {
    UIGiftData e{g, UIGiftData::GiftType::GIFT_TO_ACCEPT};
    // Being free wins over being returnable: a free gift whose id is also in the returnable list
    // still becomes FREE.
    if (g.IsFreeGift) e.giftType = UIGiftData::GiftType::FREE;
    else if (std::find(returnable.begin(), returnable.end(), g.CoreDetails.Id) != returnable.end())
      e.giftType = UIGiftData::GiftType::GIFT_TO_ACCEPT_AND_RETURN;
    entries.push_back(std::move(e));
  }
  for (const GiftData& r : gifts.GetAllFulfillableGiftRequests()) entries.push_back({r, UIGiftData::GiftType::GIFT_TO_SEND});
  for (const GiftData& r : gifts.GetAllFulfillableGiftSuggestedRequests())
    entries.push_back({r, UIGiftData::GiftType::GIFT_TO_SEND});
  return entries;
}

// Covers the entries scrolled out of view too, unlike RowsOf, which finds only rows on screen. An
// id that occurs in several entries is listed as often.
std::vector<std::string> Section::GetUserIdsOfEveryScrollerEntry() const {
  std::vector<std::string> ids;
  for (const UIGiftData& e : scrollerEntries) ids.push_back(e.giftData.CoreDetails.Id);
  return ids;
}

void Section::LockScroller() {
  if (giftsList) giftsList->SetEnabled(false);
}
void Section::UnlockScroller() {
  if (giftsList) giftsList->SetEnabled(true);
}

void Section::StopRoutineOf(engine::RoutineHandle& handle) {
  if (handle.valid()) StopRoutine(handle);
  // Cleared even when nothing was running, since a valid handle is read elsewhere as a routine
  // still in progress.
  handle = {};
}

// ---------------------------------------------------------------- filling

void Section::Awake() {
  // Keeps the template's vertical noise, because StartCoinsAnim overwrites these fields with
  // scaled values. Scaling the fields themselves would multiply the factor again with every run.
  if (coinsAnim) {
    noiseMinY_ = coinsAnim->noiseVectorMin.y;
    noiseMaxY_ = coinsAnim->noiseVectorMax.y;
  }
}

void Section::OnEnable() {
  StopRoutineOf(sequence_);
  // Zero sends EvaluateTotalCoins down its immediate branch, so a reopened inbox places its total
  // at once instead of counting down from an old one.
  prevGiftCount = 0;
  // Reset on the first enabling only: a gift accepted before the section was switched off still
  // counts towards the proposal when the list is next found empty.
  if (!enabledOnce_) acceptedAGift = false;
  enabledOnce_ = true;
  if (tfAcceptAll) tfAcceptAll->SetText(UIDynamic::LocalizedText("gifting_accept_all"));
  if (tfInvite) tfInvite->SetText(UIDynamic::LocalizedText("friends_invite_propose_title"));
  if (tfEmptyTitle) tfEmptyTitle->SetText(UIDynamic::LocalizedText("gifting_no_gifts_to_collect_title"));
  if (tfEmptyDescription) tfEmptyDescription->SetText(UIDynamic::LocalizedText("gifting_no_gifts_to_collect_descr"));
  StartFill(false);
  coinsAnimStartTime = -1.0f;
  if (coinsAnim) coinsAnim->ResetAll();
  EvaluateTotalCoins();
}

void Section::OnDisable() {
  // Update, which would end this sound, does not run while the section is disabled.
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound("menu_money_in");
  // The host stops its routines; their handles go with them.
  fill_ = refill_ = sequence_ = countDown_ = hide_ = {};
  // The sequence that waited for these exits is gone, so the count must not carry over into the
  // next one.
  waitingTotExitAnimCompleted = 0;
}

void Section::StartFill(bool refill) {
  if (!gameObject()->activeInHierarchy()) return;
  if (refill) {
    StopRoutineOf(refill_);
    Visible(listContent, true);
    refill_ = StartRoutine(FillRoutine(this));
  } else {
    fill_ = StartRoutine(FillRoutine(this));
  }
}

void Section::RefillScroller() { StartFill(true); }

// Hides the list and buttons behind the page's block, waits for the data, then shows what fits the
// number of entries. It must reach its end for the block to be lifted, so the wait is bounded and
// a failing list is caught.
engine::Routine Section::FillRoutine(engine::Ref<UIPlayWithFriendsInboxSection> self) {
  UIPlayWithFriendsPage* page = self->Page();
  if (page != nullptr) page->ActivateBlock();
  Visible(self->btAcceptAllGo, false);
  Visible(self->btRequestGo, false);
  Visible(self->btInviteGo, false);
  Visible(self->listContent, false);
  Visible(self->emptyGo, false);
  Visible(self->listRoot, true);
  const PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // Unscaled time keeps the limit running even when the game's time scale is zero. After
  // kFetchWaitSeconds the list is built from whatever the gifts manager holds by then.
  const float began = engine::Time::unscaledTime();
  while ((friends.IsFriendsRequesting || friends.IsAskingForPendingApprequests) &&
         engine::Time::unscaledTime() - began < kFetchWaitSeconds) {
    Visible(self->loadingGo, true);
    co_await engine::NextFrame{};
    // The section may have been destroyed during the wait, so the reference is tested before it is
    // used again.
    if (!self) co_return;
  }
  Visible(self->loadingGo, false);
  const RoreviVozer* gifts = RoreviVozer::Instance();
  self->scrollerEntries = gifts != nullptr ? BuildEntries(*gifts) : std::vector<UIGiftData>{};
  if (GiftsListAdapter* list = self->giftsList.get()) {
    // An exception leaving here would skip the lines below, with the buttons still hidden and the
    // page still blocked. scrollerEntries keeps its rows even if the list refused them.
    try {
      list->Initialize(self->scrollerEntries);
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("inbox: the list refused its rows: ") + e.what());
    }
  }
  const size_t n = self->scrollerEntries.size();
  Visible(self->emptyGo, n == 0);
  // The proposal counter moves only when the inbox is empty after an accepted gift. The flag is
  // cleared first, so finding the list empty again without a new gift does not count twice.
  if (n == 0 && self->acceptedAGift) {
    self->acceptedAGift = false;
    self->ApplyGiftPopupCounter();
  }
  Visible(self->listRoot, n != 0);
  Visible(self->listContent, true);
  // With no entry or a single one, the request button shows, and the invite button too if
  // available; from two entries on, accept-all takes their place.
  Visible(self->btAcceptAllGo, n > 1);
  Visible(self->btRequestGo, n < 2);
  Visible(self->btInviteGo, n < 2 && self->inviteButtonAvailable);
  if (page != nullptr) page->DeactivateBlock();
}

// ---------------------------------------------------------------- the proposal to send gifts

Section::CounterStep Section::GiftPopupCounterStep(int32_t waitSeconds, int32_t limit, int64_t now, int64_t lastUpdate,
                                                   int32_t stored) {
  CounterStep step;
  // A wait of -1 switches counting off, and the default step changes nothing. With a wait of 3600
  // and a last update 3000 seconds ago, the call does not count; at exactly 3600 it does.
  if (waitSeconds == -1 || now - lastUpdate < waitSeconds) return step;
  step.counts = true;
  step.counter = stored + 1;
  // With a limit of 3 and 2 stored, the counter reaches 3, so the step proposes and starts again
  // from 0. A limit of -1 goes on counting without ever proposing.
  if (limit != -1 && step.counter >= limit) {
    step.propose = true;
    step.counter = 0;
  }
  return step;
}

void Section::ApplyGiftPopupCounter() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  const PlayerData* player = PlayerData::Instance();
  if (config == nullptr || prefs == nullptr || player == nullptr) return;
  // The server time is divided by 1000 to give the seconds in which the wait and the stored date
  // are compared.
  const int64_t now = static_cast<int64_t>(player->currentServerUnixTimestamp() / 1000.0);
  const CounterStep step =
      GiftPopupCounterStep(config->GetGeneralParameter("giftPopupCounterWaitTime", -1), config->GetGeneralParameter("giftPopupCounter", -1),
                           now, prefs->GetGiftPopupLastCounterUpdateDate(), prefs->GetGiftPopupCounter());
  if (!step.counts) return;
  if (step.propose && AreThereSomeAvailableFriendsToGift()) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UISendGiftsPanel* panel = dynamic != nullptr ? dynamic->Show<UISendGiftsPanel>() : nullptr) panel->Setup(false);
  }
  // Stored whether or not the panel was shown: when no friend can be gifted, a counter that
  // reached its limit still restarts at 0 and the wait begins anew.
  prefs->SetGiftPopupCounter(step.counter);
  prefs->SetGiftPopupLastCounterUpdateDate(static_cast<int32_t>(now));
}

bool Section::AreThereSomeAvailableFriendsToGift() const {
  const RoreviVozer* gifts = RoreviVozer::Instance();
  const auto& list = PlayWithFriendsManager::Instance().GetFriendsList();
  // A friends list not yet received counts as nobody to gift, just like a missing gifts manager.
  if (gifts == nullptr || !list) return false;
  return std::any_of(list->begin(), list->end(), [gifts](const protocol::friend_info& f) {
    return !f.user_id().empty() && gifts->CanSendGiftToUser(f.user_id());
  });
}

// ---------------------------------------------------------------- the total

int32_t Section::CoinEntries() const {
  return static_cast<int32_t>(std::count_if(scrollerEntries.begin(), scrollerEntries.end(),
                                            [](const UIGiftData& e) { return e.BringsCoins(); }));
}

bool Section::TotalShown() const { return totalGo && totalGo->activeSelf(); }

// The request box takes the same x as the accept-all box, so whichever button is showing sits in
// the same place.
void Section::PlaceBoxes(float acceptAllX, float totalX) {
  SetX(acceptAllBox, acceptAllX);
  SetX(requestBox, acceptAllX);
  SetX(totalRect, totalX);
}

// Compares with the number of coin entries at the previous call. If that was at most 1, the total
// is placed or hidden at once; from 2 on, the shown number counts down to the new total and
// CountDown decides about hiding it.
void Section::EvaluateTotalCoins() {
  int32_t count = 0;
  int64_t total = 0;
  for (const UIGiftData& e : scrollerEntries) {
    if (!e.BringsCoins()) continue;
    ++count;
    total += e.giftData.Amount;
  }
  if (prevGiftCount <= 1) {
    // A slide still under way would go on moving the boxes after they are placed here.
    StopRoutineOf(hide_);
    // A lone entry gets no total, even when it brings coins. Two entries of which one brings 500
    // do show 500.
    if (total == 0 || scrollerEntries.size() == 1) {
      Visible(totalGo, false);
      PlaceBoxes(0.0f, 0.0f);
    } else {
      Visible(totalGo, true);
      shownTotal = total;
      if (tfTotal) tfTotal->SetText(std::to_string(total));
      SetX(acceptAllBox, btAcceptAllStartPosX);
      SetX(totalRect, totalCoinsStartPosX);
    }
  } else {
    StopRoutineOf(countDown_);
    // Starts from shownTotal, the number on screen, so a countdown cut short goes on from where it
    // stood without a jump.
    if (gameObject()->activeInHierarchy()) countDown_ = StartRoutine(CountDown(this, shownTotal, total));
  }
  prevGiftCount = count;
}

// Aims at roughly 33 frames: from 1000 to 10 the step is 990 / 33 = 30. A gap of 50 would give 1
// and is raised to 2; a gap of 10000 would give 303 and is held at 100, so it takes longer.
int64_t Section::CountDownStep(int64_t from, int64_t to) { return std::clamp<int64_t>((from - to) / 33, 2, 100); }

int64_t Section::CountDownNext(int64_t shown, int64_t to, int64_t step, int32_t (*range)(int32_t, int32_t)) {
  // Jumps to the target once the rest is within the largest bound passed to range, so a draw
  // cannot overshoot. With step 30 and target 10, a shown 1000 drops by a value drawn between 29
  // and 32, and 42 or less goes straight to 10. As step is at least 2, the lower bound is 1 and
  // each draw moves the number down.
  if (shown - to <= step + 2) return to;
  return shown - range(static_cast<int32_t>(step - 1), static_cast<int32_t>(step + 2));
}

engine::Routine Section::CountDown(engine::Ref<UIPlayWithFriendsInboxSection> self, int64_t from, int64_t to) {
  const int64_t step = CountDownStep(from, to);
  int64_t shown = from;
  while (shown > to) {
    self->shownTotal = shown;
    if (self->tfTotal) self->tfTotal->SetText(std::to_string(shown));
    shown = CountDownNext(shown, to, step, EngineRange);
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // Also reached directly when the new total is not below the old one: the loop is skipped and the
  // text is set at once.
  self->shownTotal = to;
  if (self->tfTotal) self->tfTotal->SetText(std::to_string(to));
  self->countDown_ = {};
  const int32_t notRequests = self->CoinEntries();
  // The total slides away once fewer than two coin entries are left or nothing remains to collect.
  // A valid hide_ means a slide is already running, and a second would move the same boxes.
  if ((notRequests < 2 || to <= 0) && !self->hide_.valid() && self->tfTotal && self->tfTotal->gameObject()->activeInHierarchy())
    self->hide_ = self->StartRoutine(TotalCoinsHide(self));
}

engine::Routine Section::TotalCoinsHide(engine::Ref<UIPlayWithFriendsInboxSection> self) {
  const float startBox = self->btAcceptAllStartPosX, startTotal = self->totalCoinsStartPosX;
  self->PlaceBoxes(startBox, startTotal);
  float t = 0.0f;
  while (t < kHideSeconds) {
    co_await engine::NextFrame{};
    if (!self) co_return;
    // Capped at the full length so that a long frame cannot carry the easing past its end.
    t = std::min(kHideSeconds, t + engine::Time::deltaTime());
    // The total slides in step with the buttons it sits beside.
    const float x = QRT::Math::QRTEasing::EaseInOutQuad(t, startBox, -startBox, kHideSeconds);
    SetX(self->acceptAllBox, x);
    SetX(self->requestBox, x);
    SetX(self->totalRect, QRT::Math::QRTEasing::EaseInOutQuad(t, startTotal, -startTotal, kHideSeconds));
  }
  // Sets the resting places exactly, without any rounding left by the easing.
  self->PlaceBoxes(0.0f, 0.0f);
  Visible(self->totalGo, false);
  self->hide_ = {};
}

// ---------------------------------------------------------------- flows

std::vector<UIGiftRequestItem*> Section::RowsOf(const std::vector<std::string>& userIds) const {
  std::vector<UIGiftRequestItem*> rows;
  if (!giftsList) return rows;
  for (UIGiftRequestItem* row : giftsList->VisibleRows()) {
    if (!row->gameObject()->activeInHierarchy()) continue;
    if (std::find(userIds.begin(), userIds.end(), row->uiGiftData.giftData.CoreDetails.Id) != userIds.end()) rows.push_back(row);
  }
  return rows;
}

void Section::OnGiftFlowBegin(GiftsManager::Flow flow, const std::vector<std::string>& userIds) {
  if (flow != GiftsManager::Flow::AcceptAll) return;
  for (UIGiftRequestItem* row : RowsOf(userIds)) row->OnAcceptAll();
}

void Section::OnGiftFlowEnd(GiftsManager::Flow flow, const std::vector<std::string>& userIds) {
  // A valid handle means a sequence is still playing, and a second would overwrite its count of
  // awaited exits. An inactive section starts none; it fills its list anew when enabled.
  if (sequence_.valid() || !gameObject()->activeInHierarchy()) return;
  sequence_ = StartRoutine(AcceptedSequence(this, flow, userIds));
}

void Section::OnGiftRequestItemAnimEnded(UIGiftRequestItem* row) {
  acceptedAGift = true;
  // Held at 0 because an exit may be reported after AcceptedSequence gave up waiting or OnDisable
  // cleared the count.
  waitingTotExitAnimCompleted = std::max(0, waitingTotExitAnimCompleted - 1);
  if (row != nullptr) row->gameObject()->SetActive(false);
}

void Section::ResumeCurrencyBar() const {
  if (UIPlayWithFriendsPage* page = Page()) page->ResumeCurrencyBar();
}

void Section::SpawnCoinsFrom(const engine::GameObject* origin) const {
  const engine::Vector3 from = origin != nullptr ? origin->transform()->position() : transform()->position();
  if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) feedback->SpawnCoins(100, from, 0.1f);
  // The bar counts the coins up as they land.
  ResumeCurrencyBar();
}

void Section::StartGiftAcceptedAnim(UIGiftRequestItem* row) {
  coinsRow = row;
  const engine::GameObject* button = row != nullptr && row->btAccept ? row->btAccept->gameObject() : nullptr;
  // Coins start at the accept button if the row has one, otherwise at the row, and with no row at
  // the section itself.
  SpawnCoinsFrom(button != nullptr ? button : (row != nullptr ? row->gameObject() : nullptr));
}

void Section::StartAcceptAllCoinsAnim() {
  Sound("menu_button_collect");
  coinsRow = nullptr;
  SpawnCoinsFrom(btAcceptAllGo.get());
}

void Section::StartCoinsAnim(engine::Vector3 position) {
  ResumeCurrencyBar();
  // The start time is kept above zero even at time 0, as -1 stands for no animation running.
  coinsAnimStartTime = std::max(engine::Time::time(), 0.001f);
  if (UIFloatingImageController* coins = coinsAnim.get()) {
    coins->startPos = position;
    coins->endPos = UICoinsFeedback::CoinsDestination();
    // The noise grows with the path: over a distance of 600 the spread is about 100, and the
    // template's vertical limits are multiplied by it.
    const float spread = 0.167f * engine::Vector3::Distance(coins->startPos, coins->endPos);
    coins->noiseVectorMin.y = noiseMinY_ * spread;
    coins->noiseVectorMax.y = noiseMaxY_ * spread;
    coins->StartSpawn();
  }
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_money_in", 1.0f, false);
}

void Section::Update() {
  // Ends sound and spawning together once the duration has passed; -1 then keeps this block from
  // running again until the next start.
  if (IsCoinsAnimActive() && engine::Time::time() - coinsAnimStartTime > coinsAnimDuration) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound("menu_money_in");
    if (coinsAnim) coinsAnim->StopSpawn();
    coinsAnimStartTime = -1.0f;
  }
}

engine::Routine Section::AcceptedSequence(engine::Ref<UIPlayWithFriendsInboxSection> self, GiftsManager::Flow flow,
                                          std::vector<std::string> userIds) {
  // Held as references, not raw pointers, because a row may be destroyed during the waits and must
  // then test as empty.
  std::vector<engine::Ref<UIGiftRequestItem>> rows;
  for (UIGiftRequestItem* row : self->RowsOf(userIds)) rows.emplace_back(row);
  // Set before any exit begins, so rows reporting back while later ones are still starting are
  // already counted.
  self->waitingTotExitAnimCompleted = static_cast<int32_t>(rows.size());
  for (auto& row : rows) row->OnRequestSuccess();
  co_await engine::WaitForSeconds{0.75f};
  if (!self) co_return;
  bool coins = false;
  for (auto& row : rows) {
    if (!row || !row->uiGiftData.BringsCoins()) continue;
    row->OnRequestSuccess();
    coins = true;
  }
  co_await engine::WaitForSeconds{0.75f};
  if (!self) co_return;
  if (coins) {
    co_await engine::WaitForSeconds{0.5f};
    if (!self) co_return;
    if (flow == GiftsManager::Flow::AcceptAll) {
      self->StartAcceptAllCoinsAnim();
    } else if (!rows.empty() && rows.front()) {
      self->StartGiftAcceptedAnim(rows.front().get());
    }
    co_await engine::WaitForSeconds{0.75f};
    if (!self) co_return;
  }
  self->ResumeCurrencyBar();
  for (auto& row : rows) {
    // A row gone meanwhile never reports its exit: it is not waited for.
    if (!row || !row->gameObject()->activeInHierarchy()) {
      self->waitingTotExitAnimCompleted = std::max(0, self->waitingTotExitAnimCompleted - 1);
      continue;
    }
    row->StartExitAnim();
    // Staggers the exits: with four rows they start at 0, 0.1, 0.2 and 0.3 seconds. Rows skipped
    // above add no delay.
    co_await engine::WaitForSeconds{0.1f};
    if (!self) co_return;
  }
  const float began = engine::Time::unscaledTime();
  // Each finished row lowers the count through OnGiftRequestItemAnimEnded. The time limit keeps a
  // row that never reports from holding up the refill below.
  while (self->waitingTotExitAnimCompleted > 0 && engine::Time::unscaledTime() - began < kExitWaitSeconds) {
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  if (self->waitingTotExitAnimCompleted > 0) {
    engine::Debug::LogWarning("inbox: " + std::to_string(self->waitingTotExitAnimCompleted) + " row exits never ended");
    self->waitingTotExitAnimCompleted = 0;
  }
  UIPlayWithFriendsPage* page = self->Page();
  if (page != nullptr) {
    page->SetupGiftBadge();
    page->DeactivateBlock();
  }
  self->UnlockScroller();
  // Cleared while the routine is still finishing, so the next flow that ends can start its own
  // sequence.
  self->sequence_ = {};
  self->RefillScroller();
  self->EvaluateTotalCoins();
}

// ---------------------------------------------------------------- buttons

void Section::Signal_OnAcceptAllRelease() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  if (UIPlayWithFriendsPage* page = Page()) page->OnAcceptAll();
}

void Section::Signal_OnRequestRelease() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UISendGiftsPanel* panel = dynamic != nullptr ? dynamic->Show<UISendGiftsPanel>() : nullptr) panel->Setup(true);
}

void Section::Signal_OnInviteRelease() {
  // Without a hook set, the button does nothing.
  if (UIPlayWithFriendsPage::hooks().inviteFriends) UIPlayWithFriendsPage::hooks().inviteFriends();
}
