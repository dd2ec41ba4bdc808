/*
 * Fills a recycled list of friend rows and runs the panel around it, from opening to removal.
 * OnShow resets the state and calls StartFill, which launches FillRoutine; that coroutine waits
 * for the friends request, builds scrollerEntries from searchStr, tops up the row pool over
 * several frames and then reveals the list. Scrolling arrives at Signal_OnActualItemChanged, which
 * rebinds pooled rows through Bind. A change of search text restarts the fill, and fillRun_ lets
 * an older run see that it has been replaced. Update polls the text and both animations, and
 * removes the panel once its exit has played.
 */
#include "social/panels/UIPlayWithFriendsPanel.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "downloads/SpriteCacheManager.h"
#include "ui/shell/UI3DManagerBase.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Regex.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UIFriendItem.h"
#include "social/pages/FriendsBigPanel.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/ActivePageMessage.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/LocalizedText.h"
#include "ui/widgets/ScrollerController.h"
#include "ui/widgets/ScrollerRowPool.h"

ENGINE_REGISTER_TYPE(UIPlayWithFriendsPanel, UIScenePanel);

using Page = UIPlayWithFriendsPage;

namespace {

void Visible(engine::GameObject* go, bool on) {
  if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}
void Visible(const engine::Ref<engine::GameObject>& go, bool on) { Visible(go.get(), on); }
void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, 1.0f, false);
}

}  // namespace

void UIPlayWithFriendsPanel::Fields(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("spriteCacheSize", spriteCacheSize);
  v.Field("tfTitle", tfTitle);
  v.Field("tfPlaceholder", tfPlaceholder);
  v.Field("searchInputField", searchInputField);
  v.Field("btGiveFocusGo", btGiveFocusGo);
  v.Field("focusGo", focusGo);
  v.Field("clearSearchGo", clearSearchGo);
  v.Field("loadingGo", loadingGo);
  v.Field("scrollSection", scrollSection);
  v.Field("FriendItemTemplate", FriendItemTemplate);
  v.Field("heavyElements", heavyElements);
  v.Field("challengeSentFxTemplate", challengeSentFxTemplate);
}

const engine::MessageTable& UIPlayWithFriendsPanel::Messages() const {
  using P = UIPlayWithFriendsPanel;
  // Built on the first call and then shared by all instances. The text handlers are also hooked up
  // as listeners in Awake, so one edit can arrive twice; the second finds searchStr already equal
  // and does nothing.
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease), engine::Message("OnBackButtonAction", &P::OnBackButtonAction),
       engine::Message("Signal_OnHomeRelease", &P::Signal_OnHomeRelease),
       engine::Message("Signal_OnCustomizeRelease", &P::Signal_OnCustomizeRelease),
       engine::Message("Signal_OnFriendRelease", &P::Signal_OnFriendRelease),
       engine::Message("Signal_OnShopRelease", &P::Signal_OnShopRelease),
       engine::Message("OnShopPopupAppeared", &P::OnShopPopupAppeared),
       engine::Message("OnStartRemoveShopPopup", &P::OnStartRemoveShopPopup),
       engine::Message("OnForcedRemove", &P::OnForcedRemove),
       engine::Message("Signal_OnInputFieldChangeText", &P::Signal_OnInputFieldChangeText),
       engine::Message("Signal_OnInputFieldEndEdit", &P::Signal_OnInputFieldEndEdit),
       engine::Message("Signal_OnClearInputSearch", &P::Signal_OnClearInputSearch),
       engine::Message("Signal_OnGiveFocusToInputSearch", &P::Signal_OnGiveFocusToInputSearch),
       engine::Message("Signal_OnActualItemChanged", &P::Signal_OnActualItemChanged)});
  return table;
}

// A partial row is dropped: 620 high with a pitch of 100 gives 6. A height or pitch of zero or
// less gives 0, which also keeps the division away from zero.
int32_t UIPlayWithFriendsPanel::RowsOnScreen(float height, float rowSizeAndSpacing) {
  if (rowSizeAndSpacing <= 0.0f || height <= 0.0f) return 0;
  return static_cast<int32_t>(height / rowSizeAndSpacing);
}

void UIPlayWithFriendsPanel::Awake() {
  UIScenePanel::Awake();
  if (searchInputField) {
    searchInputField->onValueChanged.AddListener([this](const std::string& t) { Signal_OnInputFieldChangeText(t); });
    searchInputField->onEndEdit.AddListener([this](const std::string& t) { Signal_OnInputFieldEndEdit(t); });
  }
}

// Looked up by path on each call, not cached; callers must handle null for an absent section or
// child.
engine::GameObject* UIPlayWithFriendsPanel::Content() const {
  if (!scrollSection) return nullptr;
  engine::Transform* content = scrollSection->transform()->Find("scroller/scrollerContent");
  return content != nullptr ? content->gameObject() : nullptr;
}

// Runs once, from the first OnShow, because it replaces the scroller's itemSize: a second pass
// would start from the stretched size instead of the configured one.
void UIPlayWithFriendsPanel::FindScroller() {
  if (!scrollSection) return;
  if (engine::Transform* s = scrollSection->transform()->Find("scroller")) scroller_ = s->gameObject()->GetComponent<ScrollerController>();
  if (engine::Transform* b = scrollSection->transform()->Find("scrollBar")) scrollBar_ = b->gameObject();
  ScrollerController* scroller = scroller_.get();
  if (scroller == nullptr) return;
  // Kept from before the first fill, since FillRoutine turns the setting off while it works and
  // StopFill or the end of the fill puts this value back.
  disactivateItemsOutOfScroll = scroller->disactivateItemsOutOfScroll;
  // The rows fill the scroller's height in whole rows.
  const UIRoot* root = UIRoot::Instance();
  const engine::Vector3 scale = root != nullptr ? root->transform()->lossyScale() : engine::Vector3::one();
  const float h = ScrollerRowPool::WorldHeight(engine::ui::RectTransform::Of(scroller->gameObject())) / (scale.y != 0.0f ? scale.y : 1.0f);
  rowsOnScreen_ = RowsOnScreen(h, scroller->itemSize + scroller->itemsSpace);
  if (rowsOnScreen_ > 0) {
    // Stretches the rows so that they use up the height exactly: h 620, itemSize 95 and itemsSpace
    // 5 give 6 rows, then (620 - 30) / 6 = 98.33 each. With no whole row, itemSize stays as it
    // was.
    rowSize = (h - static_cast<float>(rowsOnScreen_) * scroller->itemsSpace) / static_cast<float>(rowsOnScreen_);
    scroller->itemSize = rowSize;
  }
  scroller->offset = std::trunc(h / 2.0f - (scroller->itemsSpace / 2.0f + rowSize / 2.0f));
  howManyItemsOnScreen = static_cast<float>(rowsOnScreen_);
}

void UIPlayWithFriendsPanel::OnShow() {
  UIScenePanel::OnShow();
  everShown_ = true;
  disableElementsCounter = 0;
  SetHeavyElements(true);
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("friends_title"));
  if (tfPlaceholder) tfPlaceholder->SetText(UIDynamic::LocalizedText("friends_search"));
  searchStrSetToDefault = true;
  Visible(focusGo, false);
  Visible(btGiveFocusGo, true);
  if (!isInitialized) {
    FindScroller();
    isInitialized = true;
  }
  FriendsBigPanel::BeginShowing(searchStr, searchInputField.get(), searchPattern_, spriteCacheSize);
  Visible(loadingGo, false);
  StartFill();
  Sound("menu_panel");
  UIDynamic::SendToActivePage("OnBigPanelAppearing");
  // Update waits on this flag to send OnBigPanelAppeared once the opening has played. exiting must
  // be down too, or Update would hold that message back and check the exit animation instead.
  checkIfEnterFinished = true;
  startRemoveMsgSent = false;
  exiting = false;
  if (anim) {
    anim->Play("PopupStart", 0, 0.0f);
    anim->SetBool("entering", true);
  }
  if (Page::hooks().promoTrigger) Page::hooks().promoTrigger(true);
}

void UIPlayWithFriendsPanel::OnHide() {
  UIRoot::RemoveUserProfile(false);
  StopFill();
  UIScenePanel::OnHide();
}

// Any call replaces the running fill, and the new run number makes the old one stale. On an
// inactive object no routine is started and fillingScroller stays false.
void UIPlayWithFriendsPanel::StartFill() {
  StopFill();
  if (!gameObject()->activeInHierarchy()) return;
  fillingScroller = true;
  fill_ = StartRoutine(FillRoutine(this, ++fillRun_));
}

void UIPlayWithFriendsPanel::StopFill() {
  // A completed fill has cleared its handle. One cut short may have left the content hidden and
  // the scroller's setting off, so both are undone here.
  if (fill_.valid()) {
    StopRoutine(fill_);
    if (ScrollerController* scroller = scroller_.get()) scroller->disactivateItemsOutOfScroll = disactivateItemsOutOfScroll;
    Visible(Content(), true);
  }
  fill_ = {};
  fillingScroller = false;
}

engine::GameObject* UIPlayWithFriendsPanel::MakeRow(int32_t number) {
  engine::GameObject* content = Content();
  if (content == nullptr) {
    engine::Debug::LogError("UIPlayWithFriendsPanel: no content for the rows of \"" + FriendItemTemplate + "\"");
    return nullptr;
  }
  return ScrollerRowPool::NewRow(FriendItemTemplate, content, number, rowSize, "UIPlayWithFriendsPanel");
}

// A coroutine that holds the panel by Ref, so that after a wait in its loops it can tell that the
// panel is gone or that StartFill has issued a newer run number, and quit.
engine::Routine UIPlayWithFriendsPanel::FillRoutine(engine::Ref<UIPlayWithFriendsPanel> self, uint64_t run) {
  ScrollerController* scroller = self->scroller_.get();
  engine::GameObject* content = self->Content();
  if (scroller == nullptr || content == nullptr) {
    engine::Debug::LogError("UIPlayWithFriendsPanel: no scroller or content");
    self->fillingScroller = false;
    co_return;
  }
  self->fillingScroller = true;
  scroller->snappingOn = false;
  // Snapping and this setting go off while rows are moved and rebuilt, and come back after the
  // jump; the content is hidden for the same time.
  scroller->disactivateItemsOutOfScroll = false;
  Visible(content, false);
  Visible(self->scrollBar_, false);
  self->prevActualItemIdx = -1;
  self->preparedPerFrame.clear();
  co_await engine::EndOfFrame{};
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  while (friends.IsFriendsRequesting) {
    co_await engine::EndOfFrame{};
    if (!self || run != self->fillRun_) co_return;
    co_await engine::NextFrame{};
    if (!self || run != self->fillRun_) co_return;
  }
  // The lobby's panel keeps the plain order: no recently-online index.
  self->scrollerEntries = FriendsBigPanel::ListEntries(self->searchStr, /*byRecentlyOnline=*/false, self->spriteCacheSize);

  const int32_t n = static_cast<int32_t>(self->scrollerEntries.size());
  const int32_t r = self->rowsOnScreen_;
  // Rows to keep pooled: with 6 on screen and scrollerPlus at 5 that is 16, however long the list
  // is.
  self->howManyItemsOnScroller = r + 2 * scrollerPlus;
  const int32_t poolAtStart = static_cast<int32_t>(self->pool_.size());
  int32_t preparedThisFrame = 0;
  // Walks the longer of pool and list, though only the first howManyItemsOnScroller steps handle a
  // row. With 40 entries and 16 rows, preparedPerFrame ends as 13, 13, 13, 1. With 10 entries all
  // 16 rows are done in one frame, as the pause needs i + 1 < n.
  for (int32_t i = 0; i < std::max(self->howManyItemsOnScroller, n); ++i) {
    if (i < self->howManyItemsOnScroller) {
      if (i < poolAtStart) {
        engine::GameObject* row = self->pool_[static_cast<size_t>(i)].get();
        if (row != nullptr) {
          row->transform()->SetParent(content->transform(), false);
          row->transform()->SetSiblingIndex(i);
          row->SetActive(true);
        }
      } else if (engine::GameObject* row = self->MakeRow(i + 1)) {
        self->pool_.emplace_back(row);
      }
    }
    ++preparedThisFrame;
    if (preparedThisFrame >= kRowsPerFrame && i + 1 < n) {
      self->preparedPerFrame.push_back(preparedThisFrame);
      preparedThisFrame = 0;
      co_await engine::EndOfFrame{};
      if (!self || run != self->fillRun_) co_return;
    }
  }
  if (preparedThisFrame > 0) self->preparedPerFrame.push_back(preparedThisFrame);
  // Rows beyond the entries leave the content.
  for (int32_t i = static_cast<int32_t>(self->pool_.size()) - 1; i >= n; --i) {
    engine::GameObject* row = self->pool_[static_cast<size_t>(i)].get();
    if (row == nullptr) continue;
    // Moved out and kept for the next fill rather than destroyed; with 3 entries and 16 pooled
    // rows, indices 15 down to 3 go.
    row->transform()->SetParent(scroller->transform()->parent(), false);
    row->SetActive(false);
  }
  scroller->Init(n);
  // Lets the drag go slightly past either end: 20 entries with 6 on screen give -0.45 to 15.45,
  // and a list shorter than the screen ends at 0.45.
  scroller->SetupMinMaxDragIdx(-0.45f, std::max(0.45f, static_cast<float>(n - r + 1) + 0.45f));
  // Lowered before the jump, because Signal_OnActualItemChanged passes this flag to Follow;
  // prevActualItemIdx goes back to -1 so that Follow is not given an index from the previous list.
  self->fillingScroller = false;
  self->prevActualItemIdx = -1;
  // ScrollerActualItemIdx is static and so outlives the panel; its initial -1 and a saved 0 both
  // mean the top of the list.
  const int32_t jump = ScrollerActualItemIdx >= 1 ? ScrollerActualItemIdx : 0;
  scroller->GoToIdx(jump);
  self->Signal_OnActualItemChanged(jump);
  scroller->snappingOn = true;
  scroller->disactivateItemsOutOfScroll = self->disactivateItemsOutOfScroll;
  Visible(content, true);
  Visible(self->scrollBar_, r < n);
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(scroller->gameObject())) {
    const float right = r < n ? -16.0f : -6.0f;
    if (rect->offsetMax().x != right) rect->SetOffsetMax({right, rect->offsetMax().y});
  }
  self->fillingScroller = false;
  self->fill_ = {};
}

void UIPlayWithFriendsPanel::Bind(engine::GameObject* row, int32_t entry) {
  ScrollerController* scroller = scroller_.get();
  engine::GameObject* content = Content();
  if (row == nullptr || scroller == nullptr || content == nullptr) return;
  const int32_t entries = static_cast<int32_t>(scrollerEntries.size());
  if (!ScrollerRowPool::Place(*scroller, content->transform(), *row, entry, entries, kParkedRow)) return;
  if (UIFriendItem* item = row->GetComponent<UIFriendItem>()) {
    item->Setup(scrollerEntries[static_cast<size_t>(entry)]);
  }
  row->SetActive(true);
}

// Hands the pool, the previous index and the new one to Follow, with Bind as the callback that
// gives a row its entry.
void UIPlayWithFriendsPanel::Signal_OnActualItemChanged(int32_t index) {
  ScrollerRowPool::Follow(fillingScroller, pool_, prevActualItemIdx, index, rowsOnScreen_, scrollerPlus, howManyItemsOnScroller,
                          [this](engine::GameObject* row, int32_t entry) { Bind(row, entry); });
}

// ---------------------------------------------------------------- search and buttons

void UIPlayWithFriendsPanel::Signal_OnInputFieldChangeText(const std::string& text) {
  // Reached from the listeners, the message table and Update's polling. The comparison after
  // trimming makes repeats harmless, and a trailing space does not restart the fill.
  const std::string trimmed = Page::Trim(text);
  if (trimmed == searchStr) return;
  searchStr = trimmed;
  StartFill();
}

void UIPlayWithFriendsPanel::Signal_OnClearInputSearch() {
  if (exiting) return;
  Sound("click");
  searchStr.clear();
  if (searchInputField) searchInputField->SetTextWithoutNotify("");
  StartFill();
}

void UIPlayWithFriendsPanel::Signal_OnGiveFocusToInputSearch() {
  if (exiting) return;
  if (searchInputField) searchInputField->ActivateInputField();
}

void UIPlayWithFriendsPanel::OnDisable() {
  if (everShown_) FriendsBigPanel::Gone(startRemoveMsgSent, spriteCacheSize);
}

// The fill is stopped first, then BeginClose gets the two flags and the animator. From then on
// Update watches exiting and removes the panel when the exit animation is over.
void UIPlayWithFriendsPanel::Close() {
  StopFill();
  FriendsBigPanel::BeginClose(startRemoveMsgSent, exiting, anim.get());
}

void UIPlayWithFriendsPanel::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  Sound("click");
  Close();
}

// Called before Close by the home and customize buttons: it tells the changingToPage hook where
// the player is headed, while the panel still closes by the normal route.
void UIPlayWithFriendsPanel::LeaveTowards(const std::string& page) {
  // The panel opens no page itself: the lobby below it is where the player goes.
  Sound("menu_side_panel");
  if (anim) anim->SetBool("entering", false);
  if (UI3DManagerBase* scene = engine::FindObjectOfType<UI3DManagerBase>()) scene->HideScene(true);
  if (Page::hooks().changingToPage) Page::hooks().changingToPage(page);
}

void UIPlayWithFriendsPanel::Signal_OnHomeRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  Sound("click");
  LeaveTowards("MainPage");
  Close();
}

void UIPlayWithFriendsPanel::Signal_OnCustomizeRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  Sound("click");
  if (Page::hooks().customizeReturnTo) Page::hooks().customizeReturnTo("MainPage");
  LeaveTowards("HubPage");
  Close();
}

void UIPlayWithFriendsPanel::OnShopPopupAppeared() { FriendsBigPanel::ShopPopupAppeared(disableElementsCounter, heavyElements); }

void UIPlayWithFriendsPanel::OnStartRemoveShopPopup() { FriendsBigPanel::ShopPopupLeaving(disableElementsCounter, heavyElements); }

void UIPlayWithFriendsPanel::OnForcedRemove() {
  if (Page::hooks().promoTrigger) Page::hooks().promoTrigger(false);
}

void UIPlayWithFriendsPanel::SetHeavyElements(bool on) { FriendsBigPanel::SetShown(heavyElements, on); }

// ---------------------------------------------------------------- row services

std::vector<UIFriendItem*> UIPlayWithFriendsPanel::BoundRows() const {
  std::vector<UIFriendItem*> rows;
  for (const auto& go : pool_) {
    // Rows that a fill moved out of the content are inactive, so the redraws below pass over them.
    if (!go || !go->activeSelf()) continue;
    if (UIFriendItem* row = go->GetComponent<UIFriendItem>()) rows.push_back(row);
  }
  return rows;
}

void UIPlayWithFriendsPanel::StartChallengeSentFx(const engine::Vector3& position) {
  Page::PlayChallengeSentFx(gameObject(), challengeSentFxTemplate, position, "friends panel");
}

void UIPlayWithFriendsPanel::UpdateFbSpamInviteBtns() { FriendsBigPanel::RedrawInviteMoreRows(BoundRows()); }

void UIPlayWithFriendsPanel::UpdateInvitablesBtns() { FriendsBigPanel::RedrawContactRows(BoundRows()); }

void UIPlayWithFriendsPanel::UpdateFriendStatus(const protocol::friend_info& info) {
  for (UIFriendItem* row : BoundRows())
    if (row->UserId() == info.user_id()) row->UpdateStatus(info);
}

void UIPlayWithFriendsPanel::SaveScrollerActualItemIdx() {
  const ScrollerController* scroller = scroller_.get();
  ScrollerActualItemIdx = scroller != nullptr ? scroller->GetActualItemIdx() : 0;
}

void UIPlayWithFriendsPanel::SpamInviteRequestSent(bool success, const std::vector<std::string>&) {
  // A failed request changes nothing. On success the cooldowns are started before the rows are
  // redrawn, so the redraw comes after that change.
  if (!success) return;
  FriendsBigPanel::StartInviteCooldowns();
  OnInviteRequestSent();
  UpdateInvitablesBtns();
}

void UIPlayWithFriendsPanel::Update() {
  // Catches text that changed without an event reaching the panel; both sides are trimmed, so "ann
  // " left in the field matches the stored "ann".
  if (searchInputField && Page::Trim(searchInputField->text()) != searchStr) Signal_OnInputFieldChangeText(searchInputField->text());
  Visible(clearSearchGo, !searchStr.empty());
  const bool typing = searchInputField && searchInputField->isFocused();
  // searchStrSetToDefault remembers which look is showing, so the placeholder and focus objects
  // change once per gain or loss of focus, not every frame.
  if (typing && searchStrSetToDefault) {
    if (tfPlaceholder) tfPlaceholder->SetText("");
    searchStrSetToDefault = false;
    Visible(focusGo, true);
    Visible(btGiveFocusGo, false);
  } else if (!typing && !searchStrSetToDefault) {
    if (tfPlaceholder) tfPlaceholder->SetText(UIDynamic::LocalizedText("friends_search"));
    searchStrSetToDefault = true;
    Visible(focusGo, false);
    Visible(btGiveFocusGo, true);
  }
  // A panel without an animator counts as opened at once. The flag is cleared after sending, so
  // the active page hears of it once per OnShow.
  if (checkIfEnterFinished && !exiting && (!anim || UIDynamic::PopupEnterEnded(anim.get(), UIDynamic::PopupEnterStateHash()))) {
    UIDynamic::SendToActivePage("OnBigPanelAppeared");
    checkIfEnterFinished = false;
  }
  Visible(loadingGo, fillingScroller);
  // Turns at 150 degrees a second in unscaled time: a 0.02 s frame adds 3 degrees, and a paused
  // time scale does not stop it.
  if (fillingScroller && loadingGo) loadingGo->transform()->Rotate({0.0f, 0.0f, -150.0f * engine::Time::unscaledDeltaTime()});
  if (exiting) {
    if (UIDynamic::PopupExitEnded(anim.get())) {
      exiting = false;
      if (Page::hooks().promoTrigger) Page::hooks().promoTrigger(false);
      UIRoot::RemovePlayWithFriendsPanel();
    }
  }
}
