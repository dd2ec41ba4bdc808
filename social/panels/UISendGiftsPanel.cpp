/*
 * Lists friends who can be sent or asked for gifts, two to a row, keeps their ticks and passes the
 * ticked ones to RoreviVozer. Setup picks the direction and starts the first fill; FillScroller
 * filters and sorts the friends, gives them tick cells and reuses pooled rows.
 * friendInviteDictionary holds the cells of the current list, and savedFriendInviteDictionary
 * shares them by key, so ticks outlast a search. A tab, a search or a finished gift flow starts a
 * new fill. Update must keep running: it clears the flag the fill waits on before the reveal.
 */
#include "social/panels/UISendGiftsPanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Utf8.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UISendGiftCouple.h"
#include "social/friends/UISendGiftItem.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/ScrollerController.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/widgets/ScrollerRowPool.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

ENGINE_REGISTER_TYPE(UISendGiftsPanel, UIDynamic::UIDynamicPanel);

using FriendsData::UIFriendData;

namespace {

constexpr float kBackgroundPadding = 250.0f;
constexpr float kParkedRow = -5.0f;

// Strips spaces, tabs and line breaks at both ends only: "  ann lee " becomes "ann lee". Text made
// of nothing else gives an empty string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Friends' names are in any script: a byte-wise lower case would leave "É" or "И" as typed.
std::string Lower(const std::string& text) { return platform::Utf8::ToLower(text); }

void Visible(engine::GameObject* go, bool on) {
  if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}
// For component references it switches the owning object. The overload below, not being a
// template, is preferred for GameObject references.
template <class C>
void Visible(const engine::Ref<C>& c, bool on) {
  if (c) Visible(c->gameObject(), on);
}
void Visible(const engine::Ref<engine::GameObject>& go, bool on) { Visible(go.get(), on); }


// 0 puts friends with a user id first, 1 a Facebook user without friend info, 2 the rest,
// including friend info whose id is empty.
int32_t SortKey(const UIFriendData& e) {
  if (e.friendInfo) return e.friendInfo->user_id().empty() ? 2 : 0;
  return e.facebookUser ? 1 : 2;
}

std::string SortName(const UIFriendData& e) {
  if (e.friendInfo) return e.friendInfo->display_name();
  return e.facebookUser ? e.facebookUser->Name() : std::string();
}

}  // namespace

// One set of callbacks shared by all instances, created on first use. Entries may be unset, so the
// callers here test each before calling it.
UISendGiftsPanel::Hooks& UISendGiftsPanel::hooks() {
  static Hooks h;
  return h;
}

// With no hook set the limit is INT32_MAX, which in practice means no limit.
int32_t UISendGiftsPanel::Limit() const { return hooks().selectAllLimit ? hooks().selectAllLimit() : INT32_MAX; }

void UISendGiftsPanel::Awake() {
  UIDynamic::UIDynamicPanel::Awake();
  friendInviteDictionary.clear();
}

void UISendGiftsPanel::OnDestroy() {
  if (RoreviVozer* gifts = RoreviVozer::Instance()) gifts->FlowEvents().RemoveListener(this);
  UIDynamic::UIDynamicPanel::OnDestroy();
}

// requesting chooses between asking for gifts and sending them, and the filter and buttons follow
// requestingGift from then on. The state below must be reset before SetupSections, as that starts
// a fill which reads it.
void UISendGiftsPanel::Setup(bool requesting) {
  requestingGift = requesting;
  wasSendedRequest = false;
  // Each tab's look carries its own copy of the label.
  const auto tabLabels = [](const engine::Ref<engine::GameObject>& tab, const char* key) {
    if (!tab) return;
    const std::string text = UIDynamic::LocalizedText(key);
    for (const char* look : {"normal/tfLabel", "over/tfLabel", "selected/tfLabel"})
      if (engine::Transform* label = tab->transform()->Find(look))
        if (auto* t = label->gameObject()->GetComponent<engine::ui::Text>()) t->SetText(text);
  };
  tabLabels(btFriendsTab, "gifting_corvell_friends_tab");
  tabLabels(btAllFriendsTab, "gifting_all_friends_tab");
  searchStr.clear();
  // Both the stored text and the field are emptied, without notifying, so neither an event nor
  // Update starts an extra fill.
  if (searchInputField) searchInputField->SetTextWithoutNotify("");
  if (tfSearch) tfSearch->SetText(UIDynamic::LocalizedText("friends_search"));
  Visible(focusOnSearchGo, false);
  Visible(btGiveFocusToInputSearch, true);
  searchStrSetToDefault = true;
  if (tfTitle)
    tfTitle->SetText(UIDynamic::LocalizedText(requesting ? "gifting_request_gifts_btn_label" : "gifting_send_gifts_btn_label"));
  if (tfSelectAll) tfSelectAll->SetText(UIDynamic::LocalizedText("friends_invite_propose_select_all"));
  if (tfSendBtnLabel) tfSendBtnLabel->SetText(UIDynamic::LocalizedText("gifting_send"));
  if (tfRequestBtnLabel) tfRequestBtnLabel->SetText(UIDynamic::LocalizedText("gifting_request"));
  if (tfInviteFriendsBtnLabel) tfInviteFriendsBtnLabel->SetText(UIDynamic::LocalizedText("friends_invite_propose_title"));
  if (selectAllCheck) selectAllCheck->SetIsOn(true);
  Visible(btInvite, false);
  Visible(blockBtn, false);
  // Holds back the reveal: FillScroller builds rows during the opening animation but shows them
  // only after Update has cleared this.
  checkIfEnterFinished = true;
  // Read before SetupSections starts a fill, which turns the setting off and restores this value
  // at the reveal.
  if (ScrollerController* scroller = scrollerController.get()) disactivateItemsOutOfScroll = scroller->disactivateItemsOutOfScroll;
  StopFill();
  savedFriendInviteDictionary.clear();
  // The first fill ticks at most Limit() friends; with the saved cells cleared, no earlier choice
  // overrides that.
  selectItemsWithLimit = true;
  Visible(loadingFillScroller, false);
  FriendsCategory = FriendsCategories::AllFriends;
  SetupSections();
  if (RoreviVozer* gifts = RoreviVozer::Instance()) {
    gifts->FlowEvents().AddListener(this);
    listening_ = true;
  }
}

void UISendGiftsPanel::SetupSections() {
  const auto mark = [](const engine::Ref<engine::GameObject>& tab, bool selected) {
    if (ButtonStateSwapper* swapper = tab ? tab->GetComponent<ButtonStateSwapper>() : nullptr) swapper->SetSelected(selected);
  };
  mark(btFriendsTab, FriendsCategory == FriendsCategories::Friends);
  mark(btAllFriendsTab, FriendsCategory == FriendsCategories::AllFriends);
  StartFill();
}

// ---------------------------------------------------------------- filling

void UISendGiftsPanel::StartFill() {
  // The previous run is stopped and, by the higher fillRun_ below, also made stale, so it would
  // give up at its next check.
  StopFill();
  if (!gameObject()->activeInHierarchy()) return;
  fillingScroller = true;
  fillRoutine_ = StartRoutine(FillScroller(this, ++fillRun_));
}

void UISendGiftsPanel::StopFill() {
  if (fillRoutine_.valid()) StopRoutine(fillRoutine_);
  fillRoutine_ = {};
  fillingScroller = false;
}

// Rebuilds the list from scratch in one coroutine. run is compared with fillRun_ once a wait is
// over, so a replaced run ends instead of going on to change the pool.
engine::Routine UISendGiftsPanel::FillScroller(UISendGiftsPanel* self, uint64_t run) {
  ScrollerController* scroller = self->scrollerController.get();
  engine::GameObject* parent = self->itemsParent.get();
  if (scroller == nullptr || parent == nullptr) {
    engine::Debug::LogError("UISendGiftsPanel: no scroller or rows parent");
    self->fillingScroller = false;
    co_return;
  }
  // 1. Nothing shows while the list is rebuilt.
  self->fillingScroller = true;
  self->prevActualItemIdx = -1;
  scroller->snappingOn = false;
  scroller->disactivateItemsOutOfScroll = false;
  Visible(parent, false);
  Visible(self->noResultsGo, false);
  Visible(self->scrollBar, false);
  // 2. The friend list first.
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  while (friends.IsFriendsRequesting || friends.IsAskingForPendingApprequests) co_await engine::NextFrame{};
  if (run != self->fillRun_) co_return;

  // 3-5. Who may be listed, game friends first, each group by name.
  const std::string key = Lower(self->searchStr);
  // Used when there is no friend list, so that list can be a plain reference. It is read only
  // before the next wait, and its size is copied out.
  static const std::vector<protocol::friend_info> kNone;
  const std::vector<protocol::friend_info>& list = friends.GetFriendsList() ? *friends.GetFriendsList() : kNone;
  const int32_t totalFriends = static_cast<int32_t>(list.size());
  // Invitable friends count towards the background height and the choice of empty-list text but
  // are not listed.
  const int32_t totalInvitables = static_cast<int32_t>(friends.GetInvitableList().size());
  const RoreviVozer* gifts = RoreviVozer::Instance();
  std::vector<UIFriendData> entries;
  for (const protocol::friend_info& info : list) {
    // Matches anywhere in the name, ignoring case: "AN" finds "Joanna". An empty key lets everyone
    // through.
    if (!key.empty() && Lower(info.display_name()).find(key) == std::string::npos) continue;
    if (gifts == nullptr || !gifts->CanInteractWithUser(info.user_id(), self->requestingGift)) continue;
    // Each entry gets its own copy of the friend info, so it stays valid if the friend list is
    // replaced later.
    entries.push_back({std::make_shared<const protocol::friend_info>(info), nullptr, false});
  }
  // Stable, so friends with equal names keep the friend list's order from one fill to the next.
  // Names are compared byte by byte, which puts "Zoe" before "anna".
  std::stable_sort(entries.begin(), entries.end(), [](const UIFriendData& a, const UIFriendData& b) {
    const int32_t ka = SortKey(a), kb = SortKey(b);
    if (ka != kb) return ka < kb;
    return SortName(a) < SortName(b);
  });

  // 6-7. The cells: the first `limit` pre-selected while the limit applies.
  const int32_t limit = self->Limit();
  self->friendInviteDictionary.clear();
  bool anyPlayable = false;
  int32_t counter = 0;
  for (const UIFriendData& entry : entries) {
    // An entry without a user id stays in the list but gets no cell and does not count as
    // playable.
    if (entry.friendInfo && entry.friendInfo->user_id().empty()) continue;
    anyPlayable = true;
    // With a limit of 2 and friends A, B and C, the counter goes to 1 and 2, then 2 + 1 > 2 marks
    // C as over and its new cell starts unticked. When selectItemsWithLimit is off, nobody is over
    // and new cells start ticked.
    const bool over = self->selectItemsWithLimit && counter + 1 > limit;
    if (!over) ++counter;
    std::shared_ptr<boolWrap>& cell = self->savedFriendInviteDictionary[entry.UniqueText()];
    // An existing saved cell keeps its value, which is how ticks outlast a search. The same
    // pointer goes into both dictionaries, so a write through either is seen in both.
    if (!cell) cell = std::make_shared<boolWrap>(boolWrap{!over});
    self->friendInviteDictionary.emplace_back(entry, cell);
  }
  // With no friend who has an id, the entries and both dictionaries are emptied together;
  // CheckSelectAllStatus then finds zero cells and offers the invite button instead.
  if (!anyPlayable) {
    entries.clear();
    self->friendInviteDictionary.clear();
    self->savedFriendInviteDictionary.clear();
  }
  self->scrollerEntries = std::move(entries);
  const int32_t rows = self->Rows();

  // 9. The background grows with the list, up to what the panel holds.
  const float pitch = scroller->itemSize + scroller->itemsSpace;
  if (engine::ui::RectTransform* bg = self->bgMain.get(); bg != nullptr && pitch > 0.0f) {
    const float h = ScrollerRowPool::WorldHeight(engine::ui::RectTransform::Of(self->gameObject()));
    const int32_t fit = static_cast<int32_t>((h - kBackgroundPadding - kBackgroundPadding) / pitch);
    const int32_t total = totalFriends + totalInvitables;
    // Uses the unfiltered totals, so typing a search does not resize the background. With a panel
    // height of 1300 and a pitch of 100, fit is 8: a total of 40 shows min(40, 16) = 16 entries in
    // 8 rows, while fewer than 6 still reserve 3 rows.
    const int32_t shownEntries = total < 6 ? 6 : std::min(total, 2 * std::max(0, fit));
    const int32_t shownRows = (shownEntries + 1) / 2;
    const float height = kBackgroundPadding + scroller->itemSize * static_cast<float>(shownRows) +
                         scroller->itemsSpace * static_cast<float>(shownRows - 1) + 2.0f * scroller->itemsMargin;
    bg->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
  }

  // 10. What the viewport holds.
  const engine::Transform* viewportTransform = parent->transform()->parent();
  const float viewport = ScrollerRowPool::WorldHeight(viewportTransform != nullptr ? engine::ui::RectTransform::Of(viewportTransform->gameObject()) : nullptr);
  // Kept as a fraction, but cut to whole rows for use: 620 / 100 gives 6.2, so 6 on screen and a
  // scroll bar from 7 rows up. A pitch of 0 yields 0 instead of a division by zero.
  self->howManyItemsOnScreen = pitch > 0.0f ? viewport / pitch : 0.0f;
  const int32_t onScreen = static_cast<int32_t>(self->howManyItemsOnScreen);
  self->scrollBarNeeded_ = rows > onScreen;
  self->howManyItemsOnScroller = onScreen + 2 * scrollerPlus;
  scroller->offset = std::trunc(viewport / 2.0f - (scroller->itemsSpace / 2.0f + scroller->itemSize / 2.0f));

  // 11. The pool, a few rows a frame.
  const int32_t poolAtStart = static_cast<int32_t>(self->pool_.size());
  int32_t madeThisFrame = 0;
  // Steps past howManyItemsOnScroller touch no row yet still count towards kRowsPerFrame. The
  // pause is taken only while more rows of the list remain, so the last one is not followed by an
  // idle frame.
  for (int32_t i = 0; i < std::max(self->howManyItemsOnScroller, rows); ++i) {
    if (i < self->howManyItemsOnScroller) {
      if (i < poolAtStart) {
        engine::GameObject* row = self->pool_[static_cast<size_t>(i)].get();
        if (row != nullptr && row->transform()->parent() != parent->transform()) {
          row->transform()->SetParent(parent->transform(), false);
          row->SetActive(true);
        }
      } else if (engine::GameObject* row = self->MakeRow(i + 1)) {
        self->pool_.emplace_back(row);
      }
    }
    if (++madeThisFrame >= kRowsPerFrame && i < rows - 1) {
      co_await engine::EndOfFrame{};
      if (run != self->fillRun_) co_return;
      madeThisFrame = 0;
    }
  }
  // 12. Rows left over from a longer list.
  for (int32_t i = poolAtStart - 1; i >= rows; --i) {
    engine::GameObject* row = self->pool_[static_cast<size_t>(i)].get();
    if (row != nullptr && row->transform()->parent() == parent->transform()) {
      // Taken out of the content but kept in the pool, where the loop above finds it again when a
      // later fill runs.
      row->transform()->SetParent(scroller->transform()->parent(), false);
      row->SetActive(false);
    }
  }

  // 13-14.
  Visible(self->noResultsGo, rows == 0);
  if (rows == 0 && self->tfNoResults) {
    std::string text = self->requestingGift ? "gifting_request_empty" : "gifting_send_empty";
    // Chosen when there are friends or invitables and a search is active; otherwise the text
    // depends on the direction alone.
    if (totalFriends + totalInvitables > 0 && !self->searchStr.empty()) text = "gifting_no_friends_found";
    self->tfNoResults->SetText(UIDynamic::LocalizedText(text));
  }
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(scroller->gameObject())) {
    rect->SetOffsetMax({self->scrollBarNeeded_ ? -20.0f : -3.0f, rect->offsetMax().y});
  }

  // 15. Not before the opening has played.
  while (self->checkIfEnterFinished) co_await engine::NextFrame{};
  if (run != self->fillRun_) co_return;

  // 16. Reveal.
  self->fillingScroller = false;
  Visible(parent, true);
  Visible(self->scrollBar, self->scrollBarNeeded_);
  if (self->scrollBar) {
    if (engine::Transform* handle = self->scrollBar->transform()->Find("Sliding Area/Handle"))
      Visible(handle->gameObject(), self->scrollBarNeeded_);
  }
  scroller->Init(rows);
  // 20 rows with 6 on screen can be dragged from 0 to 14; a list that fits stays at 0.
  scroller->SetupMinMaxDragIdx(0.0f, static_cast<float>(std::max(0, rows - onScreen)));
  scroller->SetScrollActualItemIdx(0);
  scroller->snappingOn = true;
  scroller->disactivateItemsOutOfScroll = self->disactivateItemsOutOfScroll;
  self->CheckSelectAllStatus();
  // The limit applies to one completed fill. Later fills, such as those for a search, go by the
  // saved cells until Setup, a tab change or the end of a gift flow turns it on again.
  if (self->selectItemsWithLimit) {
    if (self->selectAllCheck) self->selectAllCheck->SetIsOn(true);
    self->selectItemsWithLimit = false;
  }
  self->fillRoutine_ = {};
}

engine::GameObject* UISendGiftsPanel::MakeRow(int32_t number) {
  const ScrollerController* scroller = scrollerController.get();
  return ScrollerRowPool::NewRow(rowTemplate, itemsParent.get(), number,
                                 scroller != nullptr ? std::optional<float>(scroller->itemSize) : std::nullopt,
                                 "UISendGiftsPanel");
}

// ---------------------------------------------------------------- laying out rows

void UISendGiftsPanel::PlaceRow(engine::GameObject* row, int32_t r) {
  ScrollerController* scroller = scrollerController.get();
  engine::GameObject* parent = itemsParent.get();
  if (row == nullptr || scroller == nullptr || parent == nullptr) return;
  if (!ScrollerRowPool::Place(*scroller, parent->transform(), *row, r, Rows(), kParkedRow)) return;
  if (UISendGiftCouple* couple = row->GetComponent<UISendGiftCouple>()) {
    ScrollerRowPool::FillPair(couple->SendGiftItem1.get(), couple->SendGiftItem2.get(), r, scrollerEntries.size(),
                              [this](UISendGiftItem* item, size_t index) {
                                const UIFriendData& entry = scrollerEntries[index];
                                // The dictionary is a sequence of pairs in list order, so the tick
                                // is found by scanning it; an entry with no cell shows unticked.
                                bool on = false;
                                for (const auto& [e, cell] : friendInviteDictionary)
                                  if (e == entry) on = cell->value;
                                item->Setup(entry, on, nullptr);
                              });
  }
  row->SetActive(true);
}

void UISendGiftsPanel::Signal_OnActualItemChanged(int32_t idx) {
  ScrollerRowPool::Follow(fillingScroller, pool_, prevActualItemIdx, idx, static_cast<int32_t>(howManyItemsOnScreen), scrollerPlus,
                          howManyItemsOnScroller, [this](engine::GameObject* row, int32_t r) { PlaceRow(row, r); });
}

// ---------------------------------------------------------------- selection

int32_t UISendGiftsPanel::SelectedCount() const {
  int32_t n = 0;
  for (const auto& [entry, cell] : friendInviteDictionary) n += cell->value ? 1 : 0;
  return n;
}

void UISendGiftsPanel::OnFriendCheckChanged(const UIFriendData& entry, bool value) {
  // Listed entries share their cell with the saved dictionary, so for them the second write
  // repeats the first; it matters for an entry that is saved but no longer listed.
  for (auto& [e, cell] : friendInviteDictionary)
    if (e == entry) cell->value = value;
  const auto saved = savedFriendInviteDictionary.find(entry.UniqueText());
  if (saved != savedFriendInviteDictionary.end()) saved->second->value = value;
  CheckSelectAllStatus();
}

void UISendGiftsPanel::Signal_OnSelectAllSwitch(bool isOn) {
  if (Busy()) return;
  ToggleSelectAllFriends(isOn);
}

// Walks the list in order: with a limit of 50 and 70 friends, the first 50 are ticked and the
// other 20 unticked; switching off unticks them all. Friends hidden by a search have no cell in
// this list, so their saved ticks stay.
void UISendGiftsPanel::ToggleSelectAllFriends(bool on) {
  const int32_t limit = Limit();
  int32_t counter = 0;
  for (auto& [entry, cell] : friendInviteDictionary) {
    if (on && counter + 1 <= limit) {
      cell->value = true;
      ++counter;
    } else {
      cell->value = false;
    }
  }
  const bool interactable = on && !friendInviteDictionary.empty();
  if (btSend) btSend->SetInteractable(interactable);
  if (btRequest) btRequest->SetInteractable(interactable);
  RefreshChecks();
}

void UISendGiftsPanel::RefreshChecks() {
  for (const auto& row : pool_) {
    UISendGiftCouple* couple = row ? row->GetComponent<UISendGiftCouple>() : nullptr;
    if (couple == nullptr) continue;
    for (UISendGiftItem* item : {couple->SendGiftItem1.get(), couple->SendGiftItem2.get()}) {
      if (item == nullptr) continue;
      bool on = false;
      for (const auto& [e, cell] : friendInviteDictionary)
        if (e == item->friendData) on = cell->value;
      item->SetCheckActive(on);
    }
  }
}

void UISendGiftsPanel::CheckSelectAllStatus() {
  const int32_t cells = static_cast<int32_t>(friendInviteDictionary.size());
  // Nobody to tick: the select-all control is greyed and the invite button takes the place of send
  // and request.
  if (cells == 0) {
    Visible(selectAllCheck, false);
    Visible(selectAllDisabled, true);
    if (tfSelectAll) tfSelectAll->SetColor({0.7f, 0.7f, 0.7f, 1.0f});
    Visible(btSend, false);
    Visible(btRequest, false);
    Visible(btInvite, true);
    return;
  }
  Visible(selectAllCheck, true);
  Visible(selectAllDisabled, false);
  if (tfSelectAll) tfSelectAll->SetColor(engine::Color::white());
  Visible(btInvite, false);
  Visible(btSend, !requestingGift);
  Visible(btRequest, requestingGift);
  const int32_t selected = SelectedCount();
  if (btSend) btSend->SetInteractable(selected > 0);
  if (btRequest) btRequest->SetInteractable(selected > 0);
  // Reads as everything selected when the limit is reached or all cells are on: with a limit of
  // 50, 50 of 70 counts, and so does 12 of 12, but 49 of 70 does not.
  if (selectAllCheck) selectAllCheck->SetIsOn(selected >= Limit() || selected == cells);
}

// ---------------------------------------------------------------- sending

void UISendGiftsPanel::Signal_OnSendRequestRelease() {
  if (Busy()) return;
  RoreviVozer* gifts = RoreviVozer::Instance();
  if (gifts == nullptr) return;
  std::vector<std::string> recipients;
  std::set<std::string> taken;
  // Goes over the current list only, so ticks saved for friends hidden by a search are not
  // included.
  for (const auto& [entry, cell] : friendInviteDictionary) {
    if (!entry.friendInfo || !cell->value) continue;
    const std::string& id = entry.friendInfo->user_id();
    // insert reports false for an id already taken, so a friend listed twice is passed on once.
    if (id.empty() || !taken.insert(id).second) continue;
    // Asked again because the answer may have changed since the fill.
    if (gifts->CanInteractWithUser(id, requestingGift)) recipients.push_back(id);
  }
  Sound("click", false);
  if (recipients.empty()) return;
  if (requestingGift) {
    gifts->RequestGifts(recipients);
  } else {
    gifts->SendGifts(recipients);
  }
  const std::string page = hooks().activePageName ? hooks().activePageName() : std::string();
  if (hooks().incentivePopupClick && page != "PlayWithFriendsPage") {
    // Makes ClosePopupInternal skip the dismiss hook, so a popup reported as clicked is not also
    // reported as dismissed.
    wasSendedRequest = true;
    hooks().incentivePopupClick("send_gift");
  }
}

// Raises the block; OnGiftFlowEnd lowers it, or Update does when no flow is in progress any more.
void UISendGiftsPanel::OnGiftFlowBegin(GiftsManager::Flow /*flow*/) { Visible(blockBtn, true); }

void UISendGiftsPanel::OnGiftFlowEnd(GiftsManager::Flow /*flow*/, bool /*success*/) {
  Visible(blockBtn, false);
  Sound("menu_stats_upgrade_ready", false);
  // Success and failure are treated alike. The ticks are reset up to the limit at once, then the
  // refill asks CanInteractWithUser again and drops friends who no longer qualify.
  selectItemsWithLimit = true;
  if (selectAllCheck) selectAllCheck->SetIsOn(true);
  ToggleSelectAllFriends(true);
  StopFill();
  if (gameObject()->activeInHierarchy()) StartFill();
}

// ---------------------------------------------------------------- tabs, search, invite

void UISendGiftsPanel::Signal_OnFriendsTabRelease() { Signal_OnFriendsTabRelease_Shared(FriendsCategories::Friends); }
void UISendGiftsPanel::Signal_OnAllFriendsTabRelease() { Signal_OnFriendsTabRelease_Shared(FriendsCategories::AllFriends); }

// A tab change starts afresh: saved ticks and the search are dropped, and the limit applies to the
// next fill. This must happen before SetupSections, which starts that fill.
void UISendGiftsPanel::Signal_OnFriendsTabRelease_Shared(FriendsCategories category) {
  if (exiting) return;
  selectItemsWithLimit = true;
  savedFriendInviteDictionary.clear();
  searchStr.clear();
  if (searchInputField) searchInputField->SetTextWithoutNotify("");
  Sound("click", false);
  FriendsCategory = category;
  SetupSections();
}

void UISendGiftsPanel::Signal_OnInviteFriendsRelease() {
  if (Busy()) return;
  if (hooks().inviteFriendsByNativeSelector) hooks().inviteFriendsByNativeSelector();
}

void UISendGiftsPanel::Signal_OnInputFieldChangeText(const std::string& text) {
  const std::string trimmed = Trim(text);
  if (trimmed == searchStr) return;
  searchStr = trimmed;
  StartFill();
}

void UISendGiftsPanel::Signal_OnInputFieldEndEdit(const std::string& text) { Signal_OnInputFieldChangeText(text); }

void UISendGiftsPanel::Signal_OnClearInputSearch() {
  if (exiting) return;
  Sound("click", false);
  searchStr.clear();
  if (searchInputField) searchInputField->SetTextWithoutNotify("");
  StartFill();
}

void UISendGiftsPanel::Signal_OnGiveFocusToInputSearch() {
  if (exiting) return;
  Sound("click", false);
  if (searchInputField) searchInputField->Select();
}

// ---------------------------------------------------------------- frames and closing

void UISendGiftsPanel::Update() {
  // A flow whose step got no answer never ends: its time-out drops the connection,
  // which ends the flow's in-progress state; the panel's block goes with it.
  if (blockBtn && blockBtn->activeSelf()) {
    const RoreviVozer* gifts = RoreviVozer::Instance();
    if (gifts == nullptr || !gifts->FlowIsInProgress()) Visible(blockBtn, false);
  }
  if (searchInputField) {
    const std::string trimmed = Trim(searchInputField->text());
    // Picks up text that reached the field without an event. searchStr holds trimmed text, so a
    // trailing space alone starts no fill.
    if (trimmed != searchStr) {
      searchStr = trimmed;
      StartFill();
    }
  }
  Visible(removeSearchFocusGo, !searchStr.empty());
  Visible(lensGO, searchStr.empty());
  const bool typing = searchInputField && searchInputField->isFocused();
  if (typing && searchStrSetToDefault) {
    if (tfSearch) tfSearch->SetText("");
    Visible(focusOnSearchGo, true);
    Visible(btGiveFocusToInputSearch, false);
    searchStrSetToDefault = false;
  } else if (!typing && !searchStrSetToDefault) {
    if (tfSearch) tfSearch->SetText(UIDynamic::LocalizedText("friends_search"));
    Visible(focusOnSearchGo, false);
    Visible(btGiveFocusToInputSearch, true);
    searchStrSetToDefault = true;
  }
  // Clearing this releases a fill waiting to reveal its rows. With no animator the opening counts
  // as over at once.
  if (checkIfEnterFinished && !exiting && (anim.get() == nullptr || UIDynamic::PopupEnterEnded(anim.get(), UIDynamic::PopupEnterStateHash())))
    checkIfEnterFinished = false;
  Visible(loadingFillScroller, fillingScroller);
  if (fillingScroller && loadingFillScroller) {
    engine::Transform* t = loadingFillScroller->transform();
    t->Rotate(engine::Vector3{0.0f, 0.0f, -150.0f * engine::Time::deltaTime()});
  }
  UIDynamic::UIDynamicPanel::Update();
}

void UISendGiftsPanel::Signal_OnBackRelease() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UISendGiftsPanel>(true);
}

void UISendGiftsPanel::OnBackButtonAction() {
  if (exiting) return;
  Signal_OnBackRelease();
}

void UISendGiftsPanel::ClosePopupInternal() {
  if (exiting) return;
  StopFill();
  // Reported before the base class closes the popup, and skipped once a send has gone through the
  // click hook.
  if (!wasSendedRequest && hooks().incentivePopupDismiss) hooks().incentivePopupDismiss("send_gift");
  UIDynamic::UIDynamicPanel::ClosePopupInternal();
}

// Takes back what Setup started: the listener and any running fill. In this class only Setup adds
// the listener again.
void UISendGiftsPanel::OnHide() {
  if (RoreviVozer* gifts = RoreviVozer::Instance()) gifts->FlowEvents().RemoveListener(this);
  listening_ = false;
  StopFill();
}

void UISendGiftsPanel::Hide(bool animate) {
  UIDynamic::UIDynamicPanel::Hide(animate);
  OnHide();
}

void UISendGiftsPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("bgMain", bgMain);
  v.Field("btFriendsTab", btFriendsTab);
  v.Field("btAllFriendsTab", btAllFriendsTab);
  v.Field("btSend", btSend);
  v.Field("btRequest", btRequest);
  v.Field("btInvite", btInvite);
  v.Field("tfTitle", tfTitle);
  v.Field("tfSelectAll", tfSelectAll);
  v.Field("tfSendBtnLabel", tfSendBtnLabel);
  v.Field("tfRequestBtnLabel", tfRequestBtnLabel);
  v.Field("tfInviteFriendsBtnLabel", tfInviteFriendsBtnLabel);
  v.Field("noResultsGo", noResultsGo);
  v.Field("tfNoResults", tfNoResults);
  v.Field("rowTemplate", rowTemplate);
  v.Field("itemsParent", itemsParent);
  v.Field("selectAllCheck", selectAllCheck);
  v.Field("selectAllDisabled", selectAllDisabled);
  v.Field("scrollBar", scrollBar);
  v.Field("scrollerController", scrollerController);
  v.Field("loadingFillScroller", loadingFillScroller);
  v.Field("searchInputField", searchInputField);
  v.Field("tfSearch", tfSearch);
  v.Field("removeSearchFocusGo", removeSearchFocusGo);
  v.Field("lensGO", lensGO);
  v.Field("focusOnSearchGo", focusOnSearchGo);
  v.Field("btGiveFocusToInputSearch", btGiveFocusToInputSearch);
  v.Field("blockBtn", blockBtn);
}

const engine::MessageTable& UISendGiftsPanel::Messages() const {
  using P = UISendGiftsPanel;
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {
          engine::Message("Signal_OnFriendsTabRelease", &P::Signal_OnFriendsTabRelease),
          engine::Message("Signal_OnAllFriendsTabRelease", &P::Signal_OnAllFriendsTabRelease),
          engine::Message("Signal_OnSelectAllSwitch", &P::Signal_OnSelectAllSwitch),
          engine::Message("Signal_OnSendRequestRelease", &P::Signal_OnSendRequestRelease),
          engine::Message("Signal_OnInviteFriendsRelease", &P::Signal_OnInviteFriendsRelease),
          engine::Message("Signal_OnInputFieldChangeText", &P::Signal_OnInputFieldChangeText),
          engine::Message("Signal_OnInputFieldEndEdit", &P::Signal_OnInputFieldEndEdit),
          engine::Message("Signal_OnClearInputSearch", &P::Signal_OnClearInputSearch),
          engine::Message("Signal_OnGiveFocusToInputSearch", &P::Signal_OnGiveFocusToInputSearch),
          engine::Message("Signal_OnActualItemChanged", &P::Signal_OnActualItemChanged),
          engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease),
          engine::Message("OnBackButtonAction", &P::OnBackButtonAction),
      });
  return table;
}
