/*
 * Turns a bank's reward list into a laid-out row. Setup first sorts the rewards into one count per
 * kind, then places cash and coins by rank, writes the texts, hands the card counts on and sizes
 * the area of the variable items by how many kinds are present. The gradient is enabled and
 * coloured only for the shop. Scene references are checked before use, so a row may leave some of
 * them out.
 */
#include "economy/piggy/UIPiggyRewards.h"

#include "core/StringUtils.h"
#include "economy/dailydeals/UIRewardCardController.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/widgets/Gradient.h"

namespace {

void SetX(const engine::Ref<engine::ui::RectTransform>& rect, float x) {
  if (!rect) return;
  engine::Vector2 at = rect->anchoredPosition();
  rect->SetAnchoredPosition({x, at.y});
}

}  // namespace

// The counts are not visited, because ParseReward rebuilds them on each Setup.
void UIPiggyRewards::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("cashRect", cashRect);
  v.Field("cashLowRankXPos", cashLowRankXPos);
  v.Field("cashHighRankXPos", cashHighRankXPos);
  v.Field("cashText", cashText);
  v.Field("coinRect", coinRect);
  v.Field("coinLowRankXPos", coinLowRankXPos);
  v.Field("coinHighRankXPos", coinHighRankXPos);
  v.Field("coinText", coinText);
  v.Field("bgGradient", bgGradient);
  v.Field("dinamicsRect", dinamicsRect);
  v.Field("goldenShotGo", goldenShotGo);
  v.Field("goldenShotText", goldenShotText);
  v.Field("commonCards", commonCards);
  v.Field("premiumCards", premiumCards);
  v.Field("VIPCards", VIPCards);
  v.Field("headerGradientTopEmpty", headerGradientTopEmpty);
  v.Field("headerGradientBottomEmpty", headerGradientBottomEmpty);
  v.Field("headerGradientTopFull", headerGradientTopFull);
  v.Field("headerGradientBottomFull", headerGradientBottomFull);
}

void UIPiggyRewards::ParseReward(const std::vector<PiggyBank::PiggyBankReward>& rewards) {
  cashNumber = coinNumber = goldenShotNumber = 0;
  commonCardNumber = premiumCardsNumber = VIPCardsNumber = 0;
  // Quantities are assigned, not added: two entries of the same kind leave the later one's number.
  // An id that matches no kind is ignored.
  for (const PiggyBank::PiggyBankReward& reward : rewards) {
    const auto id = static_cast<int32_t>(reward.productID);
    const auto quantity = static_cast<int32_t>(reward.quantity);
    if (PlayerData::ProductIsSoftCurrency(id))
      coinNumber = quantity;
    else if (PlayerData::ProductIsHardCurrency(id))
      cashNumber = quantity;
    else if (PlayerData::ProductIsPremiumLuckyShot(id))
      goldenShotNumber = quantity;
    else if (PlayerData::ProductIsCommonCard(id))
      commonCardNumber = quantity;
    else if (PlayerData::ProductIsPremiumCard(id))
      premiumCardsNumber = quantity;
    else if (PlayerData::ProductIsVIPCard(id))
      VIPCardsNumber = quantity;
  }
}

void UIPiggyRewards::Setup(const std::vector<PiggyBank::PiggyBankReward>& rewards, int32_t rank, bool isInShop,
                           bool isFull) {
  // Must come first, since everything below that shows or counts rewards reads the numbers it
  // stores.
  ParseReward(rewards);
  // Ranks up to 7 use the low places and 8 to 12 the high ones, both from scene data; from 13 on
  // the fixed last places apply.
  if (rank < 13) {
    const bool high = rank > 7;
    SetX(cashRect, high ? cashHighRankXPos : cashLowRankXPos);
    SetX(coinRect, high ? coinHighRankXPos : coinLowRankXPos);
  } else {
    SetX(cashRect, LAST_CASH_X_POS);
    SetX(coinRect, LAST_COIN_X_POS);
  }
  using Quillon::Core::StringUtils;
  if (cashText) cashText->SetText(StringUtils::FormatGroupSeparator(cashNumber));
  if (coinText) coinText->SetText(StringUtils::FormatGroupSeparator(coinNumber));
  if (goldenShotGo) goldenShotGo->SetActive(goldenShotNumber > 0);
  if (goldenShotText) goldenShotText->SetText("x" + std::to_string(goldenShotNumber));
  using Card = UIRewardCardController::CardType;
  // Zero counts are passed on too, so a reused row also updates the stacks that the new bank
  // lacks.
  if (commonCards) commonCards->Setup(commonCardNumber, static_cast<int32_t>(Card::common));
  if (premiumCards) premiumCards->Setup(premiumCardsNumber, static_cast<int32_t>(Card::premium));
  if (VIPCards) VIPCards->Setup(VIPCardsNumber, static_cast<int32_t>(Card::VIP));
  // Each comparison adds 0 or 1, so this counts kinds, not pieces: 2 common cards and 1 premium
  // card make 2. Cash and coins have their own places and are left out.
  const int32_t items = (premiumCardsNumber > 0) + (commonCardNumber > 0) + (goldenShotNumber > 0) + (VIPCardsNumber > 0);
  SetDinamicRect(items, rank);
  if (bgGradient) bgGradient->SetEnabled(isInShop);
  if (isInShop) SetGradientColor(isFull);
}

void UIPiggyRewards::SetDinamicRect(int32_t itemToShow, int32_t rank) {
  if (!dinamicsRect) return;
  // These defaults serve zero, one or four kinds; two and three kinds get their own values. For
  // example, two kinds at rank 11 give x -9 and width 190, and at rank 12 the width becomes 217.5.
  float x = 0, width = 350;
  if (itemToShow == 3) {
    x = rank <= 7 ? -2.0f : 0.0f;
    width = rank <= 7 ? 345.0f : 350.0f;
  } else if (itemToShow == 2) {
    x = -9.0f;
    width = rank <= 11 ? 190.0f : 217.5f;
  }
  SetX(dinamicsRect, x);
  // Only the width changes; the height set in the scene is kept.
  dinamicsRect->SetSizeDelta({width, dinamicsRect->sizeDelta().y});
}

void UIPiggyRewards::SetGradientColor(bool isFull) {
  if (!bgGradient) return;
  bgGradient->StartColor = engine::Color32(isFull ? headerGradientTopFull : headerGradientTopEmpty);
  bgGradient->EndColor = engine::Color32(isFull ? headerGradientBottomFull : headerGradientBottomEmpty);
  // Refresh follows once both colours are set.
  bgGradient->Refresh();
}

ENGINE_REGISTER_TYPE(UIPiggyRewards, engine::Behaviour);
