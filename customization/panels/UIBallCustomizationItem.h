#pragma once
// The cell of one ball cosmetic (a trail or a goal effect): icon, name,
// colours by rarity, the equipped mark, a lock naming the tier where it is
// found, and a loading mark while its art arrives.

#include <cstdint>
#include <functional>
#include <vector>

#include "customization/balls/BallsCustomizationDataManager.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Outline;
class Text;
}  // namespace ui
}  // namespace engine

class UIBallCustomizationItem : public engine::MonoBehaviour,
                                public BallsCustomizationDataManager::IBallCustomizationItemSOListener {
 public:
  using Data = BallsCustomizationDataManager::BallCustomizationData;
  using OnClickCallback = std::function<void(int32_t id)>;

  struct ColorSet {
    CustomizationItemRarity forRarity = CustomizationItemRarity::common;
    engine::Color topGradientColor, topColor, topDividerColor, nameColor, nameOutlineColor, botColor;
    void Fields(engine::FieldVisitor& v);
  };

  // ---- template data ----
  engine::Ref<engine::ui::Image> icon, topGradient, topImage, topDivider, botImage;
  engine::Ref<engine::ui::Text> tfName, tfFindInTier;
  engine::Ref<engine::ui::Outline> nameOutline;
  engine::Ref<engine::GameObject> loadingGo, equippedGo, lockedGo;
  std::vector<ColorSet> colorSets;

  void Setup(const Data& data, OnClickCallback callback);
  void Refresh();
  void OnItemClick();
  void OnBallCustomizationItemSOLoaded(const std::optional<std::string>& package, const Data& data) override;
  void OnBundleArrived();
  const Data& customizationData() const { return data_; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  Data data_;
  OnClickCallback callback_;
};
