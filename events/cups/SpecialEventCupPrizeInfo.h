#pragma once
// What one stage of a special event pays, as a small panel: the cup when the
// stage gives it, the prize cards laid out by their number, the coins and the
// extra item, and the wins it takes. Popups place it and start or stop the
// cards' glow as they show or hide it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/SpecialEventReward.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Sprite;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class LocalizedText;
class SpecialEventDataSO;
class UICardContainerElements;

class SpecialEventCupPrizeInfo : public engine::MonoBehaviour {
 public:
  // The card slots of one layout and their parent.
  struct TokenCombination {
    std::vector<engine::Ref<UICardContainerElements>> tokens;
    engine::Ref<engine::ui::RectTransform> parent;
    void Fields(engine::FieldVisitor& visitor);
  };

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> cupContainer;
  engine::Ref<LocalizedText> winsCountText;
  engine::Ref<engine::ui::Text> coinsAmount, extraItemAmount;
  engine::Ref<engine::ui::RectTransform> plusCoinsContainer, plusCupContainer, plusItemContainer;
  // Small, medium and large coins; their common parent is the coins picture.
  std::vector<engine::Ref<engine::ui::Image>> coinVariation;
  // Entry k lays out k + 1 cards.
  std::vector<TokenCombination> tokensCombinations;
  std::shared_ptr<engine::Sprite> randomCardSprite, normalCardSprite;
  float waitBeforeChangeColor = 0.1f;
  float timeForFade = 1.35f;
  bool showCoinsCount = false;

  // ---- run-time ----
  std::vector<engine::Ref<UICardContainerElements>> animatedCardsList;
  engine::Ref<engine::GameObject> instantiatedUICup;
  bool animating = false;
  std::shared_ptr<SpecialEventDataSO> so;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

  // cupType: the stage's cup - 1; winsCount: the stage position. The VIP
  // panel passes its own VIP prizes; this panel shows none.
  virtual void Setup(const std::optional<std::vector<SpecialEventReward>>& rewards, const std::string& cupTemplate,
                     const std::string& logo, int32_t cupType, int32_t winsCount,
                     std::shared_ptr<SpecialEventDataSO> data, bool showCup, bool showWinCount, bool showCoinsCount,
                     const std::vector<SpecialEventReward>& vipRewards);
  void SetupCards(const std::optional<std::vector<SpecialEventReward>>& rewards);
  void SetupCup(const std::string& cupTemplate, const std::string& logo, int32_t cupType);
  void SetupCoins(const SpecialEventReward* coinReward);
  void OnClose();
  void StopRoutines();
  void RestartAnimations();

  // Which coin picture a prize of that many coins shows: small, medium, large.
  static int32_t CoinVariation(int32_t quantity);
  // The layout for `cards` cards among `layouts`; negative: none.
  static int32_t LayoutFor(int32_t cards, int32_t layouts);

 private:
  void StartGlow(UICardContainerElements& card);
  engine::Routine AnimateRandomCardParticlesWithTwoGlows(engine::Ref<UICardContainerElements> cardElements);
};
