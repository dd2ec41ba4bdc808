/*
 * Runs the invite panel from opening to removal. OnShow sets the texts and starts FillScroller, a
 * routine that picks contacts, selects them all, builds pooled rows over several frames and
 * reveals the list once Update sees the opening animation end. As the list scrolls, PlaceRow fills
 * reused rows from scrollerEntries, while friendInviteDictionary holds the selection that checks,
 * the select-all switch and the invite button share. A successful invite sets cooldowns and fills
 * again. Closing raises exiting, and Update removes the panel when the animator reaches its
 * resting state.
 */
#include "social/panels/UIFriendsInvitePanel.h"

#include <algorithm>
#include <cmath>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TextPlaceholders.h"
#include "core/qrt/StringUtils.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/panels/UIFriendInviteCouple.h"
#include "social/panels/UIFriendInviteItem.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/LocalizedText.h"
#include "ui/widgets/ScrollerController.h"
#include "ui/widgets/ScrollerRowPool.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

ENGINE_REGISTER_TYPE(UIFriendsInvitePanel, UIScenePanel);

using Contact = PlayWithFriendsManager::InvitableFriend;
using FacebookUser = Vel_Facebook::Utils::FacebookUser;

namespace {

using Quillon::Core::ReplacedFirst;

constexpr float kParkedRow = -5.0f;

// Update calls this each frame, so SetActive is reached just when the state really changes. An
// empty reference is ignored.
void Visible(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
template <class T>
void Visible(const engine::Ref<T>& c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}
int32_t General(const char* key, int32_t fallback) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetGeneralParameter(key, fallback) : fallback;
}
}  // namespace

int32_t UIFriendsInvitePanel::pageEnterId() {
  return UIDynamic::PopupEnterStateHash();
}

// Update compares this hash with the animator's current state to learn that the closing has
// finished.
int32_t UIFriendsInvitePanel::pageExitId() {
  return UIDynamic::PopupRestingStateHash();
}

void UIFriendsInvitePanel::Fields(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("bgMain", bgMain);
  v.Field("btInvite", btInvite);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfSelectAll", tfSelectAll);
  v.Field("tfInvite", tfInvite);
  v.Field("FriendInviteCoupleTemplate", FriendInviteCoupleTemplate);
  v.Field("itemsParent", itemsParent);
  v.Field("selectAllCheck", selectAllCheck);
  v.Field("selectAllDisabled", selectAllDisabled);
  v.Field("scrollBar", scrollBar);
  v.Field("scrollerController", scrollerController);
  v.Field("loadingFillScroller", loadingFillScroller);
}

const engine::MessageTable& UIFriendsInvitePanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnSelectAllSwitch", &UIFriendsInvitePanel::Signal_OnSelectAllSwitch),
       engine::Message("Signal_OnInviteRelease", &UIFriendsInvitePanel::Signal_OnInviteRelease),
       engine::Message("Signal_OnBackRelease", &UIFriendsInvitePanel::Signal_OnBackRelease),
       engine::Message("Signal_OnActualItemChanged", &UIFriendsInvitePanel::Signal_OnActualItemChanged),
       engine::Message("OnBackButtonAction", &UIFriendsInvitePanel::OnBackButtonAction)});
  return table;
}

void UIFriendsInvitePanel::Awake() { friendInviteDictionary.clear(); }

// ---------------------------------------------------------------- showing

void UIFriendsInvitePanel::OnShow(const std::string& originS) {
  UIScenePanel::OnShow();
  orgin = originS;
  // Reset for each showing, because ClosePopupInternal reads it to tell a dismissal from a visit
  // that sent invites.
  wasSendedInvite = false;
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("friends_invite_propose_title"));
  if (tfDescr)
    tfDescr->SetText(ReplacedFirst(UIDynamic::LocalizedText("friends_invite_propose_info"), "$",
                                  QRT::Core::StringUtils::FormatGroupSeparator(General("facebookReferralRewardCoins", 0))));
  if (tfSelectAll) tfSelectAll->SetText(UIDynamic::LocalizedText("friends_invite_propose_select_all"));
  if (tfInvite) tfInvite->SetText(UIDynamic::LocalizedText("friends_invite_propose_invite"));
  if (selectAllCheck) selectAllCheck->SetIsOn(true);
  if (!NoEnterAnim) Sound("menu_panel");
  // FillScroller waits on this flag before it reveals the list, and Update clears it when the
  // opening ends.
  checkIfEnterFinished = true;
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart");
    a->SetBool("entering", true);
  }
  exiting = false;
  // The scroller's own setting is read before StartFill, because StopFillScrollerRoutine writes
  // this copy back and FillScroller turns the setting off while it works.
  if (const ScrollerController* scroller = scrollerController.get()) disactivateItemsOutOfScroll = scroller->disactivateItemsOutOfScroll;
  Visible(loadingFillScroller, false);
  StartFill();
}

void UIFriendsInvitePanel::OnHide() {
  UIScenePanel::OnHide();
  StopFillScrollerRoutine();
  NoEnterAnim = false;
}

void UIFriendsInvitePanel::StartFill() {
  StopFillScrollerRoutine();
  // With an inactive object no fill starts, and fillingScroller stays false as the stop above left
  // it.
  if (!gameObject()->activeInHierarchy()) return;
  fillingScroller = true;
  // The run number ties the routine to this start. From 0, the stop above makes it 1 and this
  // makes it 2, so the routine goes on only while fillRun_ is still 2.
  fillRoutine_ = StartRoutine(FillScroller(this, ++fillRun_));
}

void UIFriendsInvitePanel::StopFillScrollerRoutine() {
  if (fillRoutine_.valid()) StopRoutine(fillRoutine_);
  fillRoutine_ = {};
  // Raising the number makes a fill that still resumes after this see a mismatch and end without
  // touching the list.
  ++fillRun_;
  fillingScroller = false;
  // A fill cut short never reaches its own last steps, so the scroller's setting is put back here.
  if (ScrollerController* scroller = scrollerController.get()) scroller->disactivateItemsOutOfScroll = disactivateItemsOutOfScroll;
}

// ---------------------------------------------------------------- the list

std::vector<Contact> UIFriendsInvitePanel::PickCandidates(std::vector<Contact> candidates, int32_t limit,
                                                          const std::function<int32_t(int32_t, int32_t)>& range) {
  // With a limit of 50, 50 contacts are sorted by name and 51 go to the draw. A limit of zero or
  // less with contacts present gives an empty list.
  if (static_cast<int32_t>(candidates.size()) <= limit) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Contact& a, const Contact& b) { return UIPlayWithFriendsPage::NameLess(a.name, b.name); });
    return candidates;
  }
  std::vector<Contact> drawn;
  drawn.reserve(static_cast<size_t>(std::max(0, limit)));
  for (int32_t i = 0; i < limit && !candidates.empty(); ++i) {
    // The upper bound is the size itself, so range must return a value below it. Erasing the drawn
    // contact keeps it from being drawn twice.
    const int32_t at = range(0, static_cast<int32_t>(candidates.size()));
    drawn.push_back(std::move(candidates[static_cast<size_t>(at)]));
    candidates.erase(candidates.begin() + at);
  }
  return drawn;
}

engine::GameObject* UIFriendsInvitePanel::MakeRow(int32_t number) {
  const ScrollerController* scroller = scrollerController.get();
  return ScrollerRowPool::NewRow(FriendInviteCoupleTemplate, itemsParent ? itemsParent->gameObject() : nullptr, number,
                                 scroller != nullptr ? std::optional<float>(scroller->itemSize) : std::nullopt,
                                 "UIFriendsInvitePanel");
}

// Static, with the panel passed as a Ref, because the panel can be destroyed while the routine
// waits. After each wait it tests self first and then the run number, since fillRun_ can't be read
// from a panel that is gone.
engine::Routine UIFriendsInvitePanel::FillScroller(engine::Ref<UIFriendsInvitePanel> self, uint64_t run) {
  ScrollerController* scroller = self->scrollerController.get();
  engine::ui::RectTransform* parent = self->itemsParent.get();
  if (scroller == nullptr || parent == nullptr) {
    engine::Debug::LogError("UIFriendsInvitePanel: no scroller or rows parent");
    self->fillingScroller = false;
    co_return;
  }
  // 1. Nothing shows while the list is rebuilt.
  self->fillingScroller = true;
  scroller->snappingOn = false;
  scroller->disactivateItemsOutOfScroll = false;
  Visible(self->scrollBar, false);
  Visible(parent->gameObject(), false);
  // No row has index -1, so following starts afresh instead of from a position in the old list.
  self->prevActualItemIdx = -1;

  // 2-3. Contacts off their invite cooldown, at most the limit.
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  std::vector<Contact> candidates;
  // This filter is what drops invited contacts when the list is filled again after
  // OnInviteAnswered.
  for (const Contact& c : friends.GetInvitableList())
    if (friends.CanInteractWithFriend(c.id)) candidates.push_back(c);
  const std::vector<Contact> listed = PickCandidates(std::move(candidates), General("inviteFriendsLimit", kDefaultLimit),
                                                     [](int32_t lo, int32_t hi) { return engine::Random::Range(lo, hi); });

  // 4. Everyone listed starts selected.
  self->scrollerEntries.clear();
  self->friendInviteDictionary.clear();
  for (const Contact& c : listed) {
    self->scrollerEntries.push_back(std::make_shared<const FacebookUser>(c.id, c.name, c.pictureUrl));
    // Cells are keyed by id, so two entries with the same id would share one cell and count once
    // in SelectedCount.
    self->friendInviteDictionary[c.id] = std::make_shared<boolWrap>(boolWrap{true});
  }
  const int32_t rows = self->Rows();
  const int32_t count = static_cast<int32_t>(listed.size());

  // 6. The background grows with the rows, up to what the panel holds.
  const float lossy = self->transform()->lossyScale().y;
  // World heights are divided by this to get the panel's own units. A scale of zero or less
  // becomes 1, which avoids dividing by zero.
  const float scale = lossy > 0.0f ? lossy : 1.0f;
  const float pitch = scroller->itemSize + scroller->itemsSpace;
  if (engine::ui::RectTransform* bg = self->bgMain.get(); bg != nullptr && pitch > 0.0f) {
    const float h = ScrollerRowPool::WorldHeight(engine::ui::RectTransform::Of(self->gameObject())) / scale;
    // With h 1250 and a pitch of 110, 800 / 110 gives 7 rows, so at most 14 contacts count and 20
    // listed ones make a background of 7 rows. Three contacts are raised to 6, or 3 rows. On a
    // very low panel fit can be negative, and the inner max keeps the clamp's upper bound from
    // falling below 6.
    const int32_t fit = static_cast<int32_t>((h - 250.0f - 200.0f) / pitch);
    const int32_t shown = std::clamp(count, 6, std::max(6, 2 * fit));
    const int32_t shownRows = (shown + 1) / 2;
    bg->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, 200.0f + scroller->itemSize * static_cast<float>(shownRows) +
                                                                   scroller->itemsSpace * static_cast<float>(shownRows - 1) +
                                                                   2.0f * scroller->itemsMargin);
  }

  // 7-8. What the visible area holds.
  const engine::Transform* area = parent->transform()->parent();
  const float visible = ScrollerRowPool::WorldHeight(area != nullptr ? engine::ui::RectTransform::Of(area->gameObject()) : nullptr) / scale;
  self->howManyItemsOnScreen = pitch > 0.0f ? visible / pitch : 0.0f;
  // Rows partly in view are cut off: 480 visible at a pitch of 110 is 4.36, so 4. A list of 5 rows
  // then needs the scroll bar, and with scrollerPlus at 5 the pool holds 4 + 10 = 14 rows.
  const int32_t onScreen = static_cast<int32_t>(self->howManyItemsOnScreen);
  self->scrollBarNeeded_ = onScreen < rows;
  self->howManyItemsOnScroller = onScreen + 2 * self->scrollerPlus;
  // For longer lists this is half the visible height less half a pitch, 240 - 55 = 185 in the same
  // example. Two rows give 55 and a single row 0, half the distance between the first and last
  // row.
  scroller->offset = rows > 2 ? std::trunc(visible / 2.0f - (scroller->itemsSpace / 2.0f + scroller->itemSize / 2.0f))
                              : std::trunc(static_cast<float>(rows - 1) / 2.0f * pitch);

  // 9. The pool, a few rows a frame.
  const int32_t poolAtStart = static_cast<int32_t>(self->pool_.size());
  int32_t handled = 0, thisFrame = 0;
  // The count is howManyItemsOnScroller even for a shorter list, so 14 rows are prepared for a
  // list of 5 and the spare ones are put aside in step 10. Existing rows are reused by index and
  // new ones are added at the end.
  for (int32_t i = 0; i < std::max(self->howManyItemsOnScroller, rows) && i < self->howManyItemsOnScroller; ++i) {
    if (i < poolAtStart) {
      engine::GameObject* row = self->pool_[static_cast<size_t>(i)].get();
      if (row != nullptr) {
        if (row->transform()->parent() != parent->transform()) row->transform()->SetParent(parent->transform(), false);
        row->SetActive(true);
      }
    } else if (engine::GameObject* row = self->MakeRow(handled + 1)) {
      self->pool_.emplace_back(row);
    }
    ++handled;
    // Waiting stops once the listed rows are covered. With 10 rows it pauses after the 4th and
    // 8th, and the rest, spares included, are made in one frame.
    if (++thisFrame >= kRowsPerFrame && i < rows - 1) {
      co_await engine::NextFrame{};
      if (!self || run != self->fillRun_) co_return;
      thisFrame = 0;
    }
  }
  // 10. Rows left over from a longer list leave the content.
  for (int32_t i = static_cast<int32_t>(self->pool_.size()) - 1; i >= rows; --i) {
    engine::GameObject* row = self->pool_[static_cast<size_t>(i)].get();
    if (row != nullptr && row->transform()->parent() == parent->transform()) {
      row->transform()->SetParent(scroller->transform()->parent(), false);
      row->SetActive(false);
    }
  }
  // The wider gap on the right leaves room for the scroll bar. The vertical offset is kept.
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(scroller->gameObject()))
    rect->SetOffsetMax({self->scrollBarNeeded_ ? -28.0f : -10.0f, rect->offsetMax().y});

  // 11. Not before the opening has played.
  while (self->checkIfEnterFinished) {
    co_await engine::NextFrame{};
    if (!self || run != self->fillRun_) co_return;
  }

  // 12. Reveal.
  self->fillingScroller = false;
  Visible(parent->gameObject(), true);
  Visible(self->scrollBar, self->scrollBarNeeded_);
  if (self->scrollBar) {
    if (engine::Transform* handle = self->scrollBar->transform()->Find("Sliding Area/Handle"))
      Visible(engine::Ref<engine::GameObject>(handle->gameObject()), self->scrollBarNeeded_);
  }
  scroller->Init(rows);
  if (handled > 0) {
    // The last index to drag to is the one that leaves the final rows in view: 10 rows with 4 on
    // screen give 6. A list that fits gives 0.
    scroller->SetupMinMaxDragIdx(0.0f, static_cast<float>(std::max(0, rows - onScreen)));
    scroller->SetScrollActualItemIdx(0);
  }
  scroller->snappingOn = true;
  scroller->disactivateItemsOutOfScroll = self->disactivateItemsOutOfScroll;
  if (self->btInvite) self->btInvite->SetInteractable(rows > 0);
  // Brings the select-all switch, its label and the invite button in line with the new selection,
  // including the look for an empty list.
  self->CheckSelectAllStatus();
  // Dropping the handle keeps a later stop from acting on a routine that has ended.
  self->fillRoutine_ = {};
}

// ---------------------------------------------------------------- rows as the list scrolls

bool UIFriendsInvitePanel::Selected(const std::string& id) const {
  const auto found = friendInviteDictionary.find(id);
  // An id that is not listed counts as not selected.
  return found != friendInviteDictionary.end() && found->second->value;
}

void UIFriendsInvitePanel::PlaceRow(engine::GameObject* row, int32_t r) {
  ScrollerController* scroller = scrollerController.get();
  engine::ui::RectTransform* parent = itemsParent.get();
  if (row == nullptr || scroller == nullptr || parent == nullptr) return;
  // When Place returns false the row keeps its contents and its active state.
  if (!ScrollerRowPool::Place(*scroller, parent->transform(), *row, r, Rows(), kParkedRow)) return;
  if (UIFriendInviteCouple* couple = row->GetComponent<UIFriendInviteCouple>()) {
    ScrollerRowPool::FillPair(couple->FriendInviteItem1.get(), couple->FriendInviteItem2.get(), r, scrollerEntries.size(),
                              [this](UIFriendInviteItem* item, size_t entry) {
                                const auto& user = scrollerEntries[entry];
                                // The tick comes from the dictionary and not from the item, so a
                                // selection survives its row being reused for other contacts.
                                item->Setup(user, Selected(user->Id()));
                              });
  }
  row->SetActive(true);
}

void UIFriendsInvitePanel::Signal_OnActualItemChanged(int32_t idx) {
  ScrollerRowPool::Follow(fillingScroller, pool_, prevActualItemIdx, idx, static_cast<int32_t>(howManyItemsOnScreen), scrollerPlus,
                          howManyItemsOnScroller, [this](engine::GameObject* row, int32_t r) { PlaceRow(row, r); });
}

// ---------------------------------------------------------------- selection

int32_t UIFriendsInvitePanel::SelectedCount() const {
  int32_t n = 0;
  for (const auto& [id, cell] : friendInviteDictionary) n += cell->value ? 1 : 0;
  return n;
}

void UIFriendsInvitePanel::OnFriendCheckChanged(const std::string& contactId, bool value) {
  // An id that is no longer listed is ignored rather than added, so the dictionary keeps to the
  // listed contacts.
  if (const auto found = friendInviteDictionary.find(contactId); found != friendInviteDictionary.end()) found->second->value = value;
  CheckSelectAllStatus();
}

void UIFriendsInvitePanel::CheckSelectAllStatus() {
  // With nobody listed, the disabled mark takes the switch's place and the label turns grey.
  if (friendInviteDictionary.empty()) {
    Visible(selectAllCheck, false);
    Visible(selectAllDisabled, true);
    if (tfSelectAll) tfSelectAll->SetColor({0.7f, 0.7f, 0.7f, 1.0f});
    if (btInvite) btInvite->SetInteractable(false);
    return;
  }
  Visible(selectAllCheck, true);
  Visible(selectAllDisabled, false);
  if (tfSelectAll) tfSelectAll->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  const int32_t selected = SelectedCount();
  if (btInvite) btInvite->SetInteractable(selected > 0);
  // With 49 of 50 selected the switch goes off while inviting stays possible. It comes on again
  // when the last contact is ticked.
  if (selectAllCheck) selectAllCheck->SetIsOn(selected == static_cast<int32_t>(friendInviteDictionary.size()));
}

void UIFriendsInvitePanel::Signal_OnSelectAllSwitch(bool /*isOn*/) {
  if (exiting) return;
  Sound("click");
  // The switch has already flipped itself: its state is the one to spread.
  const bool on = selectAllCheck && selectAllCheck->IsOn();
  // The cells cover contacts that have no row at the moment. PlaceRow reads them when those
  // contacts scroll into view.
  for (auto& [id, cell] : friendInviteDictionary) cell->value = on;
  if (btInvite) btInvite->SetInteractable(on && !friendInviteDictionary.empty());
  // Rows already filled don't reread the dictionary by themselves, so their checks are set
  // directly.
  for (const auto& row : pool_) {
    UIFriendInviteCouple* couple = row ? row->GetComponent<UIFriendInviteCouple>() : nullptr;
    if (couple == nullptr) continue;
    if (couple->FriendInviteItem1) couple->FriendInviteItem1->SetCheckActive(on);
    if (couple->FriendInviteItem2) couple->FriendInviteItem2->SetCheckActive(on);
  }
}

// ---------------------------------------------------------------- invite

void UIFriendsInvitePanel::Signal_OnInviteRelease() {
  if (!UIRoot::IsInputValid() || exiting || fillingScroller) return;
  Sound("click");
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  std::vector<std::string> ids;
  // Cooldowns are tested again at the press, as the list holds the state from when it was filled.
  for (const auto& user : scrollerEntries)
    if (Selected(user->Id()) && friends.CanInteractWithFriend(user->Id())) ids.push_back(user->Id());
  if (!ids.empty()) {
    // The answer may arrive after the panel is gone, so the callback holds a Ref and tests it.
    engine::Ref<UIFriendsInvitePanel> self(this);
    friends.SendInviteRequest(ids, [self](bool success, const std::vector<std::string>& /*invited*/) {
      if (self) self->OnInviteAnswered(success);
    });
    if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
      // Set when the request goes out, whatever the answer, so closing afterwards is not reported
      // as a dismissal.
      wasSendedInvite = true;
      if (orgin == "Popup") analytics->OnUIIncentivizationPopupClick("invite_friends");
    }
  }
  // The date is saved even when nobody was selected and no request was sent.
  GameManager::SaveLastFacebookFriendsInviteDate();
}

void UIFriendsInvitePanel::OnInviteAnswered(bool success) {
  // After a failure the list and the selection stay as they are, ready for another press.
  if (!success) return;
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  const platform::DateTime end = friends.LocalNow().AddSeconds(General("inviteFriendCooldown", 10080));
  // Cooldowns are filed under the contact's id, where the friend rows look for them too.
  for (const auto& user : scrollerEntries)
    if (Selected(user->Id()) && friends.CanInteractWithFriend(user->Id())) friends.SetFriendCooldown(user->Id(), end);
  Visible(loadingFillScroller, false);
  // Must follow the cooldowns above: FillScroller leaves out contacts that are on cooldown, and
  // those still listed start selected again.
  StartFill();
  Sound("menu_panel");
}

// ---------------------------------------------------------------- closing

void UIFriendsInvitePanel::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  Sound("click");
  ClosePopupInternal();
  GameManager::SaveLastFacebookFriendsInviteDate();
}

void UIFriendsInvitePanel::OnBackButtonAction() {
  if (!exiting) Signal_OnBackRelease();
}

void UIFriendsInvitePanel::ClosePopupInternal() {
  if (exiting) return;
  // A fill still running would otherwise reveal the list while the panel closes.
  StopFillScrollerRoutine();
  if (!wasSendedInvite && orgin == "Popup") {
    if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnUIIncentivizationPopupDismiss("invite_friends");
  }
  // From here on presses and further closes are ignored, and Update watches for the end of the
  // animation.
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
  // Without an animator nothing plays: the panel leaves at once.
  if (anim.get() == nullptr) UIRoot::RemoveFriendsInvitePanel();
}

void UIFriendsInvitePanel::Update() {
  engine::Animator* a = anim.get();
  // Without an animator the opening counts as over at the first update, so FillScroller is not
  // left waiting.
  if (checkIfEnterFinished && !exiting && (a == nullptr || UIDynamic::PopupEnterEnded(a, pageEnterId())))
    checkIfEnterFinished = false;
  Visible(loadingFillScroller, fillingScroller);
  if (fillingScroller && loadingFillScroller)
    loadingFillScroller->transform()->Rotate(engine::Vector3{0.0f, 0.0f, -150.0f * engine::Time::deltaTime()});
  if (exiting && a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash == pageExitId()) {
    // Cleared before the removal, so another update can't ask for it a second time.
    exiting = false;
    UIRoot::RemoveFriendsInvitePanel();
  }
}
