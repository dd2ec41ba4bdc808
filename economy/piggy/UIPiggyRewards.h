#pragma once
// The row that sums up a piggy bank's rewards (coins, cash, golden shots and
// card stacks), shared by the shop's piggy-bank section and the full popup.

#include <cstdint>
#include <vector>

#include "economy/PiggyBankManager.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

class Gradient;
class UIRewardCardController;
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class UIPiggyRewards : public engine::MonoBehaviour {
 public:
  static constexpr float LAST_CASH_X_POS = -89.0f;
  static constexpr float LAST_COIN_X_POS = 76.5f;

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> cashRect;
  float cashLowRankXPos = 0, cashHighRankXPos = 0;
  engine::Ref<engine::ui::Text> cashText;
  engine::Ref<engine::ui::RectTransform> coinRect;
  float coinLowRankXPos = 0, coinHighRankXPos = 0;
  engine::Ref<engine::ui::Text> coinText;
  engine::Ref<Gradient> bgGradient;
  engine::Ref<engine::ui::RectTransform> dinamicsRect;
  engine::Ref<engine::GameObject> goldenShotGo;
  engine::Ref<engine::ui::Text> goldenShotText;
  engine::Ref<UIRewardCardController> commonCards, premiumCards, VIPCards;
  engine::Color headerGradientTopEmpty, headerGradientBottomEmpty, headerGradientTopFull, headerGradientBottomFull;

  int32_t cashNumber = 0, coinNumber = 0, goldenShotNumber = 0;
  int32_t commonCardNumber = 0, premiumCardsNumber = 0, VIPCardsNumber = 0;

  void Setup(const std::vector<PiggyBank::PiggyBankReward>& rewards, int32_t rank, bool isInShop, bool isFull);
  // Every count starts again at 0, so a reused row shows no kind of an earlier bank.
  void ParseReward(const std::vector<PiggyBank::PiggyBankReward>& rewards);
  void SetDinamicRect(int32_t itemToShow, int32_t rank);
  void SetGradientColor(bool isFull);

  void Fields(engine::FieldVisitor& v) override;
};
