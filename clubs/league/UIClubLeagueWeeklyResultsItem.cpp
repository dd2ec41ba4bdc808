#include "clubs/league/UIClubLeagueWeeklyResultsItem.h"

#include <utility>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/UIClubLogo.h"
#include "clubs/league/UIClubLeagueIcon.h"
#include "clubs/pages/ClubPageTexts.h"
#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIClubLeagueWeeklyResultsItem, engine::MonoBehaviour);

namespace {

// Only the alpha moves: the colours stay as the editor set them.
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

void UIClubLeagueWeeklyResultsItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("leagueIcon", leagueIcon);
  v.Field("leagueRays", leagueRays);
  v.Field("logoCanvasGroup", logoCanvasGroup);
  v.Field("logoHolder", logoHolder);
  v.Field("logo", logo);
  v.Field("leagueTitle", leagueTitle);
  v.Field("prizeImage", prizeImage);
  v.Field("maximumPrizeText", maximumPrizeText);
  v.Field("prizeAmountText", prizeAmountText);
  v.Field("bgOverlay", bgOverlay);
  v.Field("strokeGold", strokeGold);
  v.Field("strokeGoldImage", strokeGoldImage);
  v.Field("animClip", animClip);
}

void UIClubLeagueWeeklyResultsItem::Setup(const ClubWeeklyLeagueData& data) {
  data_ = data;
  if (leagueIcon) leagueIcon->Setup(data.leagueIndex);
  if (leagueTitle) leagueTitle->SetText(data.leagueName);
  if (prizeAmountText) prizeAmountText->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(data.reward));
  const bool cash = data.prizeType == CostData::CurrencyType::HardCurrency;
  if (cash || data.prizeType == CostData::CurrencyType::SoftCurrency) {
    if (maximumPrizeText) maximumPrizeText->SetText(clubs_pages::Text(cash ? MAXIMUM_CASH_ID : MAXIMUM_COINS_ID));
    const UIData* ui = UIData::Get();
    if (prizeImage && ui != nullptr) {
      prizeImage->SetSprite(
          ui->GetSpriteById(cash ? PlayerData::HARD_CURRENCY_PRODUCT_ID : PlayerData::SOFT_CURRENCY_PRODUCT_ID, 1));
    }
  }
  SetActive(leagueRays.get(), data.isMaxLeague);
  SetupLogo();
  hasPromoted = data.hasPromoted;
  if (data.isPreviousLeague && data.isNewLeague) {
    ShowHighlight(true, 1.0f);
    if (logoCanvasGroup) logoCanvasGroup->SetAlpha(1.0f);
  } else {
    // A recycled row keeps what its fade did.
    ShowHighlight(Highlighted(), 1.0f);
  }
}

bool UIClubLeagueWeeklyResultsItem::Highlighted() const {
  if (data_.isPreviousLeague && data_.isNewLeague) return true;
  if (data_.isPreviousLeague) return !animationDone;
  if (data_.isNewLeague) return animationDone;
  return false;
}

void UIClubLeagueWeeklyResultsItem::SetupLogo() {
  const RYClubs::ClubManager* clubs = RYClubs::ClubManager::Get();
  if (clubs == nullptr || !clubs->UserIsInAClub() || !logo) return;
  if (std::shared_ptr<RYClubs::ClubLogoData> data = clubs->UserClub()->LogoData) logo->Setup(data, false);
}

void UIClubLeagueWeeklyResultsItem::ShowHighlight(bool shown, float alpha) {
  if (logoHolder) {
    logoHolder->SetActive(shown);
    if (shown) logoHolder->transform()->SetLocalScale({1.0f, 1.0f, 0.0f});
  }
  SetAlpha(bgOverlay.get(), shown ? alpha : 0.0f);
  SetAlpha(strokeGoldImage.get(), shown ? alpha : 0.0f);
  SetActive(bgOverlay ? bgOverlay->gameObject() : nullptr, shown);
  SetActive(strokeGold.get(), shown);
}

void UIClubLeagueWeeklyResultsItem::BeginFadeOut(std::function<void()> action) {
  StartRoutine(BGFadeOut(this, std::move(action)));
}

void UIClubLeagueWeeklyResultsItem::BeginFadeIn(std::function<void()> action) {
  StartRoutine(BGFadeIn(this, std::move(action)));
}

engine::Routine UIClubLeagueWeeklyResultsItem::BGFadeOut(engine::Ref<UIClubLeagueWeeklyResultsItem> self,
                                                         std::function<void()> action) {
  self->ShowHighlight(true, 1.0f);
  co_await engine::WaitForSeconds{kFadeOutHold};
  if (!self) co_return;
  if (engine::Animation* clip = self->animClip.get(); clip != nullptr && clip->Play(kFadeOutClip)) {
    while (self && self->animClip && self->animClip->isPlaying()) co_await engine::NextFrame{};
    if (!self) co_return;
  }
  self->ShowHighlight(false, 0.0f);
  co_await engine::WaitForSeconds{kFadeOutRest};
  if (!self) co_return;
  self->animationDone = true;
  if (action) action();
}

engine::Routine UIClubLeagueWeeklyResultsItem::BGFadeIn(engine::Ref<UIClubLeagueWeeklyResultsItem> self,
                                                        std::function<void()> action) {
  self->ShowHighlight(true, 0.0f);
  if (self->logoHolder) self->logoHolder->transform()->SetLocalScale(engine::Vector3::zero());
  if (self->hasPromoted) clubs_pages::PlaySound("menu_cup_fireworks");
  if (self->animClip) self->animClip->Play(kFadeInClip);
  co_await engine::WaitForSeconds{kFadeIn};
  if (!self) co_return;
  // The clip ends on the shown highlight; without one the end state is set here.
  self->ShowHighlight(true, 1.0f);
  self->animationDone = true;
  if (action) action();
}
