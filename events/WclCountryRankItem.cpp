/*
 * Binds a recycled list row to the country at its index and keeps the player's own row counting as
 * points come in. OnItemIndexChanged does the binding: it fetches the country, drops the old
 * subscription, subscribes again only for the player's country, then fills the widgets and plays
 * the binding clip. Scored points then reach the counter through OnUserScoredPoints and
 * AnimateToValue until the row is rebound or destroyed.
 */
#include "events/WclCountryRankItem.h"

#include <cctype>
#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/WclTopContributorsPopup.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/AnimatedTextUpdater.h"

ENGINE_REGISTER_TYPE(WclCountryRankItem, UI::SmartScroller::SScrollItem);

namespace {

void Show(engine::Component* c, bool shown) {
  if (c == nullptr) return;
  engine::GameObject* go = c->gameObject();
  if (go->activeSelf() != shown) go->SetActive(shown);
}

// The counter shows the low 32 bits of the 64-bit points.
int32_t Low32(uint64_t winnings) { return static_cast<int32_t>(static_cast<uint32_t>(winnings)); }

// The language files name a country by its upper-case code; codes from the
// configuration sheets and older servers come in lower case too.
std::string CountryNameKey(std::string code) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

}  // namespace

void WclCountryRankItem::OnItemIndexChanged(int32_t newIndex) {
  SScrollItem::OnItemIndexChanged(newIndex);
  WclManager* wcl = WclManager::Instance();
  countryData = wcl != nullptr ? wcl->GetLeadearboardCountryAt(newIndex) : nullptr;
  // An index without a country hides the row and stops it following points.
  if (countryData == nullptr) {
    Unfollow();
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    return;
  }
  // Rows are reused, so the old subscription goes first; otherwise a row that moved on to another
  // country would keep counting the player's points.
  Unfollow();
  const bool own = countryData->country_code == wcl->userCountry().country_code;
  if (own) {
    // An item destroyed before it ever woke gets no OnDestroy: the handle tells.
    pointsToken_ = WclManager::OnUserScoredPoints().Subscribe([self = engine::Ref<WclCountryRankItem>(this)](int32_t p) {
      if (WclCountryRankItem* item = self.get()) item->OnUserScoredPoints(p);
    });
    following_ = true;
  }
  Show(bg.get(), !own);
  Show(bg2.get(), own);
  if (flag) {
    if (const UIData* data = UIData::Get()) flag->SetSprite(data->GetCountryFlagSprite(countryData->country_code));
  }
  // Indexes start at zero: index 4 reads "#5".
  if (rank) rank->SetText("#" + std::to_string(newIndex + 1));
  if (title) title->SetText(LocalizationManager::Localized(CountryNameKey(countryData->country_code)));
  if (AnimatedTextUpdater* counter = points.get()) {
    // Binding sets the number at once; only scored points are counted up.
    counter->SetIntegerCounter(Low32(countryData->winnings));
    counter->transform()->SetLocalScale(engine::Vector3::one());
  }
  PlayMove(2);
}

float WclCountryRankItem::OnItemMoving(bool moving) { return PlayMove(moving ? 0 : 1); }

float WclCountryRankItem::PlayMove(size_t which) {
  engine::Animation* clips = animation.get();
  if (clips == nullptr || which >= moveAnims.size()) return 0.0f;
  engine::AnimationState* state = (*clips)[moveAnims[which]];
  if (state == nullptr) return 0.0f;
  clips->Play(moveAnims[which]);
  // Rewinds the clip, so it plays from its start even if it was already partway through.
  state->time = 0.0f;
  return state->length();
}

void WclCountryRankItem::OnUserScoredPoints(int32_t extraPoints) {
  if (!gameObject()->activeInHierarchy() || countryData == nullptr) return;
  // Widening through int64_t keeps the sign, so 1000 and -5 give 995 in the unsigned sum. The
  // stored winnings are only read here.
  AnimateToValue(Low32(countryData->winnings + static_cast<uint64_t>(static_cast<int64_t>(extraPoints))));
}

void WclCountryRankItem::AnimateToValue(int32_t value) {
  if (AnimatedTextUpdater* counter = points.get()) counter->AnimateIntegerCounter(value, 0.0f);
}

void WclCountryRankItem::OnItemClick() {
  // The tap is dropped entirely while input is blocked: no popup and no click event.
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup(WclTopContributorsPopup::kPopupName);
  DispatchClickEvent(id);
}

void WclCountryRankItem::Unfollow() {
  // The flag guards the token, so calling this twice, or on a row that never followed, does
  // nothing.
  if (following_) WclManager::OnUserScoredPoints().Unsubscribe(pointsToken_);
  following_ = false;
}

void WclCountryRankItem::OnDestroy() { Unfollow(); }

void WclCountryRankItem::Fields(engine::FieldVisitor& v) {
  SScrollItem::Fields(v);
  v.Field("title", title);
  v.Field("rank", rank);
  v.Field("points", points);
  v.Field("flag", flag);
  v.Field("bg", bg);
  v.Field("bg2", bg2);
  v.Field("animation", animation);
  v.Field("moveAnims", moveAnims);
}

const engine::MessageTable& WclCountryRankItem::Messages() const {
  // Chains the base class's table, so messages handled there still get through.
  static const engine::MessageTable table(SScrollItem::Messages(),
                                          {engine::Message("OnItemClick", &WclCountryRankItem::OnItemClick)});
  return table;
}
