#pragma once
// One row of a VIP pass's prize list: the unlimited attempts, or one event of
// the pass group with its VIP prizes (those already reached marked, or only
// those in the popup after the purchase). A prize drawn by the event's art
// turns a loading picture until the art arrives; the row then redraws.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "events/VipTournamentHandler.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Sprite;
namespace ui {
class Image;
class LayoutElement;
class Text;
}  // namespace ui
}  // namespace engine
class SpecialEventExtraDataSO;
class UIRotator;

class VipPassPrizesEventData : public engine::MonoBehaviour {
 public:
  struct SetupData {
    enum class Type : int32_t { UnlimitedAttempts = 0, Prizes = 1 };
    explicit SetupData(Type type_) : type(type_) {}
    SetupData(Type type_, bool showOnlyProductsToClaim_, std::vector<VipTournamentHandler::SpecialEventVipReward> products_,
              int32_t eventId_)
        : type(type_), showOnlyProductsToClaim(showOnlyProductsToClaim_), products(std::move(products_)), eventId(eventId_) {}
    Type type;
    bool showOnlyProductsToClaim = false;
    std::vector<VipTournamentHandler::SpecialEventVipReward> products;
    int32_t eventId = -1;
  };

  struct PrizeGraphicData {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::ui::Text> prizeAmount;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> claim;
    engine::Ref<UIRotator> rotatorEffect;
    void Fields(engine::FieldVisitor& visitor);
  };

  static const engine::Color unlimitedAttemptsTitleColor;
  static const engine::Color prizesTitleColor;
  static constexpr float kUnlimitedAttemptsHeight = 170.0f;
  static constexpr float kPrizesHeight = 230.0f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> titleGraphic;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::LayoutElement> element;
  std::vector<PrizeGraphicData> prizes;

  std::optional<SetupData> cachedData;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

  // False for a prizes row with nothing to show, which has destroyed its own object.
  bool Setup(const std::optional<SetupData>& data);
  std::shared_ptr<engine::Sprite> HandleExtraDataSprite(const std::string& spriteTag);
  void OnExtraDataLoaded(const std::string& packageName, std::shared_ptr<SpecialEventExtraDataSO> data);

 private:
  void SetupUnlimitedAttempts();
  bool SetupPrizes(const SetupData& data);
  void ShowPrize(PrizeGraphicData& slot, const VipTournamentHandler::SpecialEventVipReward& product, bool claimMark);
  std::string PackageOfRowEvent() const;
  void StopWaitingForArt();

  engine::EventToken extraDataToken_ = 0;
};
