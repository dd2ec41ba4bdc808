#pragma once
// The card of one of the player's stats: icon, name, level, the cards held
// towards the next level, the bar, and the upgrade button with its price once
// the cards suffice. Buys a level through the stats manager.

#include <cstdint>

#include "config/records/SkillData.h"
#include "customization/SkillById.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UISkillItem : public engine::MonoBehaviour {
 public:
  // What a card shows: a stat kind, or a want-more entry.
  struct UISkillItemData {
    bool isWantMore = false;
    Rerora::SkillTypes skillType = Rerora::SkillTypes::POWER;
  };

  // ---- template data ----
  engine::Ref<engine::GameObject> state, barLightFX, SelectedFeedback, UpgradeButton, upgradeArrow, expBg, circle;
  engine::Ref<engine::ui::Text> tfName, tfExp, tfLevel, tfUpgradeButtonLabel, tfUpgradeButtonCost;
  engine::Ref<engine::ui::Image> icoImage, titleBG, expCircle, expBar, currencyIcon;
  engine::Ref<engine::ParticleSystem> upgradeFX;
  engine::Ref<engine::Animation> levelAnim;
  bool IsToken = false;
  // The stat id, after an upgrade tap.
  engine::Event<int32_t> OnUpgrade;

  void Setup(UISkillItemData itemData, bool usePrevExp);
  void SetupStatus(bool usePrev);
  void ToggleUpgradeUi(bool canUpgrade);
  void AnimateUpgrade();
  void AnimateExpFromPrevToCurrent();
  // The info button: the single-stat popup of the card's stat.
  void Signal_OnInfoStatRelease();
  bool IsAnimating() const;
  bool IsAnimatingWithLocalChecks() const { return addingExp || upgradingStat; }
  void Signal_OnSkillUpgradeRelease();

  Rerora::Skill* currSkill() const { return currSkill_; }
  const UISkillItemData& skillItemData() const { return itemData_; }
  bool canUpgradeButton = true;
  bool addingExp = false;
  bool upgradingStat = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine UpgradingStat(UISkillItem* self);
  static engine::Routine AddExp(UISkillItem* self, int32_t amount, bool usePrev);
  void ShowEnterAnim(bool play);
  void SetBarColor(engine::Color color);

  UISkillItemData itemData_;
  // By id: the skills manager makes new records at every session state.
  SkillById currSkill_;
};
