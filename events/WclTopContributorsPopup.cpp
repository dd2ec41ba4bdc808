/*
 * Runs a popup that lists contributors from WclManager and pins the player's own row in a footer.
 * Being shown subscribes to the data event, asks the manager for the list and plays the entry
 * animation; the event then hides the loading mark, fills the scroller and points the footer at
 * the player's index. The footer reports its state back, and the mask and container offsets move
 * to make room for it. Closing starts the exit animation, and Update takes the popup off the stack
 * once the animator is back in its start state. The exiting flag links those two steps.
 */
#include "events/WclTopContributorsPopup.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/WclManager.h"
#include "events/WclTopContributorItem.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/PopupStackHelpers.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(WclTopContributorsPopup, UIScenePanel);

namespace {

using State = UI::SmartScroller::SScrollerItemFocus::State;

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void Show(engine::Component* c, bool shown) {
  if (c == nullptr) return;
  engine::GameObject* go = c->gameObject();
  if (go->activeSelf() != shown) go->SetActive(shown);
}

void SetBottom(engine::ui::RectTransform* rect, float bottom) {
  if (rect == nullptr) return;
  const engine::Vector2 min = rect->offsetMin();
  rect->SetOffsetMin({min.x, bottom});
}

void SetTop(engine::ui::RectTransform* rect, float top) {
  if (rect == nullptr) return;
  const engine::Vector2 max = rect->offsetMax();
  rect->SetOffsetMax({max.x, top});
}

}  // namespace

int32_t WclTopContributorsPopup::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void WclTopContributorsPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnShow(shown); }, [this](UIPopup* hidden) { OnHide(hidden); });
}

void WclTopContributorsPopup::OnDestroy() {
  Unfollow();
  popupWatch_.Release();
}

// Unsubscribes through footerFollowed_, the object the token came from, and not through footer,
// since that field may by then refer to something else.
void WclTopContributorsPopup::Unfollow() {
  if (following_) WclManager::OnTopContributorsUpdate().Unsubscribe(dataToken_);
  following_ = false;
  if (auto* f = footerFollowed_.get()) f->OnStateChanged.Unsubscribe(footerToken_);
  footerFollowed_.Reset();
}

void WclTopContributorsPopup::OnShow(UIPopup* /*popup*/) {
  UIScenePanel::OnShow();
  // A second show without a close in between must not subscribe again: it would overwrite
  // dataToken_ and leave the first subscription with no way to remove it.
  if (!following_) {
    dataToken_ = WclManager::OnTopContributorsUpdate().Subscribe([this] { OnDataArrived(); });
    following_ = true;
  }
  WclManager* wcl = WclManager::Instance();
  if (wcl != nullptr) wcl->OnCountryLeaderboardRequest();
  Show(loading.get(), true);
  if (headerFlag && wcl != nullptr) {
    if (const UIData* data = UIData::Get()) headerFlag->SetSprite(data->GetCountryFlagSprite(wcl->userCountry().country_code));
  }
  if (auto* list = controller.get()) list->Clear();
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  Sound("menu_panel");
  exiting = false;
}

void WclTopContributorsPopup::OnHide(UIPopup* /*popup*/) {
  ClosePopupInternal();
  UIScenePanel::OnHide();
}

// Linear search by user id. A missing manager, list or player gives -1, and so does an empty
// player id, which could otherwise match an entry without an id.
int32_t WclTopContributorsPopup::GetPlayerIndex() const {
  const WclManager* wcl = WclManager::Instance();
  const PlayerData* player = PlayerData::Instance();
  const auto* list = wcl != nullptr ? wcl->TopContributors() : nullptr;
  if (list == nullptr || player == nullptr || player->userData.id.empty()) return -1;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].user_id == player->userData.id) return static_cast<int32_t>(i);
  }
  return -1;
}

void WclTopContributorsPopup::OnDataArrived() {
  WclManager* wcl = WclManager::Instance();
  if (wcl == nullptr) return;
  Show(loading.get(), false);
  const auto* contributors = wcl->TopContributors();
  if (LocalizedText* text = title.get()) {
    const std::string country = wcl->topContributorsData ? wcl->topContributorsData->country_code : std::string();
    text->SetLocalizationId("world_top_contributors", "$", country, true);
  }
  const int32_t count = contributors != nullptr ? static_cast<int32_t>(contributors->size()) : 0;
  if (auto* list = controller.get()) list->Setup(itemTemplate.get(), count, 0, 0.0f);
  if (auto* pinned = footer.get()) {
    // Subscribes once per footer object, and before FocusOn below, so a state change raised by
    // that call already reaches OnFooterStateChanged.
    if (footerFollowed_.get() != pinned) {
      if (auto* old = footerFollowed_.get()) old->OnStateChanged.Unsubscribe(footerToken_);
      footerToken_ = pinned->OnStateChanged.Subscribe([this](State s, State p) { OnFooterStateChanged(s, p); });
      footerFollowed_ = engine::Ref<UI::SmartScroller::SScrollerItemFocus>(pinned);
    }
    const int32_t me = GetPlayerIndex();
    if (pinned->gameObject()->activeSelf() != (me >= 0)) pinned->gameObject()->SetActive(me >= 0);
    pinned->FocusOn(me >= 0 ? me : 0, 1, 0.5f);
  }
}

// The strip kept free is the footer's child height plus 2. With a height of 80, Top gives a mask
// top of -82 and a container top of 82, Bottom gives a mask bottom of 82, and other states put all
// three offsets back to 0.
void WclTopContributorsPopup::OnFooterStateChanged(State state, State /*prevState*/) {
  const float h = footer ? footer->childSize().y : 0.0f;
  if (state == State::Top) {
    SetBottom(scrollerMask.get(), 0);
    SetTop(scrollerMask.get(), -(h + 2));
    SetTop(scrollerContainer.get(), h + 2);
  } else {
    SetBottom(scrollerMask.get(), state == State::Bottom ? h + 2 : 0);
    SetTop(scrollerMask.get(), 0);
    SetTop(scrollerContainer.get(), 0);
  }
}

// Reached from the back button and from OnHide, so a repeated call while exiting is set stops
// after the click sound. Dropping the data subscription here keeps a late answer from refilling a
// closing list.
void WclTopContributorsPopup::ClosePopupInternal() {
  Sound("click");
  if (exiting) return;
  if (following_) WclManager::OnTopContributorsUpdate().Unsubscribe(dataToken_);
  following_ = false;
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void WclTopContributorsPopup::Update() {
  if (!exiting) return;
  // Without an animator there is no exit to wait for.
  const engine::Animator* a = anim.get();
  // PopupStart is both where OnShow starts the animator and where the exit ends, so a close made
  // before the animator has left it finishes at the next Update.
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  exiting = false;
  TakePopupOffStack(popupWatch_.popup());
}

void WclTopContributorsPopup::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("title", title);
  v.Field("controller", controller);
  v.Field("footer", footer);
  v.Field("scrollerMask", scrollerMask);
  v.Field("scrollerContainer", scrollerContainer);
  v.Field("itemTemplate", itemTemplate);
  v.Field("anim", anim);
  v.Field("loading", loading);
  v.Field("headerFlag", headerFlag);
}

// The base table is passed in so that its messages stay reachable by name beside the two added
// here.
const engine::MessageTable& WclTopContributorsPopup::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("ClosePopupInternal", &WclTopContributorsPopup::ClosePopupInternal),
       engine::Message("OnBackButtonAction", &WclTopContributorsPopup::OnBackButtonAction)});
  return table;
}
