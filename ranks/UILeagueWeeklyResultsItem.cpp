#include "ranks/UILeagueWeeklyResultsItem.h"

#include <utility>

#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "downloads/SpriteCacheManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(UILeagueWeeklyResultsItem, engine::MonoBehaviour);

namespace {

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  if (graphic == nullptr) return;
  engine::Color c = graphic->color();
  c.a = alpha;
  graphic->SetColor(c);
}

void SetActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

void UILeagueWeeklyResultsItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("leagueIcon", leagueIcon);
  v.Field("leagueIconText", leagueIconText);
  v.Field("leagueRays", leagueRays);
  v.Field("avatarHolder", avatarHolder);
  v.Field("avatarIcon", avatarIcon);
  v.Field("avatarIconOutline", avatarIconOutline);
  v.Field("leagueTitle", leagueTitle);
  v.Field("prizeImage", prizeImage);
  v.Field("maximumPrizeText", maximumPrizeText);
  v.Field("prizeAmountText", prizeAmountText);
  v.Field("bgOverlay", bgOverlay);
  v.Field("strokeGold", strokeGold);
  v.Field("strokeGoldImage", strokeGoldImage);
  v.Field("animClip", animClip);
}

void UILeagueWeeklyResultsItem::Setup(const LeagueData& data) {
  data_ = data;
  if (leagueIcon) leagueIcon->SetSprite(data.iconData.baseIcon);
  if (leagueIconText) {
    leagueIconText->SetText(data.iconData.iconText);
    leagueIconText->SetColor(data.iconData.textColour);
  }
  if (leagueTitle) leagueTitle->SetText(data.leagueName);
  if (prizeAmountText) prizeAmountText->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(data.reward));
  const UIData* ui = UIData::Get();
  if (data.prizeType != CostData::CurrencyType::Matrix) {
    const bool cash = data.prizeType == CostData::CurrencyType::HardCurrency;
    if (maximumPrizeText) maximumPrizeText->SetText(UIDynamic::LocalizedText(cash ? MAXIMUM_CASH_ID : MAXIMUM_COINS_ID));
    if (prizeImage && ui != nullptr) {
      prizeImage->SetSprite(
          ui->GetSpriteById(cash ? PlayerData::HARD_CURRENCY_PRODUCT_ID : PlayerData::SOFT_CURRENCY_PRODUCT_ID, 1));
    }
  }
  SetActive(leagueRays.get(), data.isMaxLeague);
  SetupProfileIcon();
  hasPromoted = data.hasPromoted;
  // A recycled row keeps what its fades did: the marker follows that.
  if (data.isPreviousLeague && data.isNewLeague) {
    ShowMarker(true, 1.0f);
    SetAlpha(avatarIcon.get(), 1.0f);
    SetAlpha(avatarIconOutline.get(), 1.0f);
  } else {
    ShowMarker(MarkerShown(), 1.0f);
  }
}

bool UILeagueWeeklyResultsItem::MarkerShown() const {
  if (data_.isPreviousLeague && data_.isNewLeague) return true;
  if (data_.isPreviousLeague) return !animationDone;
  if (data_.isNewLeague) return animationDone;
  return false;
}

// The marker carries the player's own picture; the default avatar shows
// until it arrives, and an answer for an address the row no longer shows is dropped.
void UILeagueWeeklyResultsItem::SetupProfileIcon() {
  const UIData* ui = UIData::Get();
  std::shared_ptr<engine::Sprite> fallback = ui != nullptr ? ui->DefaultAvatarSprite : nullptr;
  if (avatarIcon) avatarIcon->SetSprite(fallback);
  const PlayerData* player = PlayerData::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (player == nullptr || connection == nullptr || cache == nullptr) return;
  const protocol::user_data user = player->GetAsUser_data();
  int32_t size = ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Default);
  avatarUrl = user.display_name().rfind(ServerConnection::kGuestPrefix, 0) == 0
                  ? connection->GetDefaultAvatarUrl()
                  : connection->GetAvatarUrl(user.user_id(), size, ServerConnection::AvatarUrlSizeTier::Default);
  if (avatarUrl.empty()) return;
  engine::Ref<UILeagueWeeklyResultsItem> self(this);
  const std::string asked = avatarUrl;
  std::shared_ptr<engine::Sprite> cached = cache->GetSpriteFromCache(
      avatarUrl, SpriteCacheManager::PERMANENT_CATEGORY, size,
      [self, asked](const std::shared_ptr<engine::Sprite>& sprite, const std::string&) {
        UILeagueWeeklyResultsItem* row = self.get();
        if (row != nullptr && row->avatarUrl == asked && row->avatarIcon) row->avatarIcon->SetSprite(sprite);
      },
      [self, asked, fallback](const std::string&) {
        UILeagueWeeklyResultsItem* row = self.get();
        if (row != nullptr && row->avatarUrl == asked && row->avatarIcon) row->avatarIcon->SetSprite(fallback);
      });
  if (cached && avatarIcon) avatarIcon->SetSprite(cached);
}

void UILeagueWeeklyResultsItem::ShowMarker(bool shown, float alpha) {
  if (avatarHolder) {
    avatarHolder->SetActive(shown);
    if (shown) avatarHolder->transform()->SetLocalScale(engine::Vector3::one());
  }
  SetAlpha(bgOverlay.get(), shown ? alpha : 0.0f);
  SetAlpha(strokeGoldImage.get(), shown ? alpha : 0.0f);
  SetActive(bgOverlay ? bgOverlay->gameObject() : nullptr, shown);
  SetActive(strokeGold.get(), shown);
}

void UILeagueWeeklyResultsItem::BeginFadeOut(std::function<void()> action) {
  StartRoutine(FadeOut(this, std::move(action)));
}

void UILeagueWeeklyResultsItem::BeginFadeIn(std::function<void()> action) {
  StartRoutine(FadeIn(this, std::move(action)));
}

engine::Routine UILeagueWeeklyResultsItem::FadeOut(engine::Ref<UILeagueWeeklyResultsItem> self,
                                                   std::function<void()> action) {
  self->ShowMarker(true, 1.0f);
  co_await engine::WaitForSeconds{kFadeOutHold};
  if (!self) co_return;
  if (engine::Animation* clip = self->animClip.get(); clip != nullptr && clip->Play(kFadeOutClip)) {
    while (self && self->animClip && self->animClip->isPlaying()) co_await engine::NextFrame{};
    if (!self) co_return;
  }
  self->ShowMarker(false, 0.0f);
  co_await engine::WaitForSeconds{kFadeOutRest};
  if (!self) co_return;
  self->animationDone = true;
  if (action) action();
}

engine::Routine UILeagueWeeklyResultsItem::FadeIn(engine::Ref<UILeagueWeeklyResultsItem> self,
                                                  std::function<void()> action) {
  self->ShowMarker(true, 0.0f);
  if (self->avatarHolder) self->avatarHolder->transform()->SetLocalScale(engine::Vector3::zero());
  if (self->hasPromoted && UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("menu_cup_fireworks", false);
  if (self->animClip) self->animClip->Play(kFadeInClip);
  co_await engine::WaitForSeconds{kFadeIn};
  if (!self) co_return;
  // The clip ends on the shown marker; without one the end state is set here.
  self->ShowMarker(true, 1.0f);
  self->animationDone = true;
  if (action) action();
}
