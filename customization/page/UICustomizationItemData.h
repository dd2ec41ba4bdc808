#pragma once
// One cell of the customise page's item list: the item's marks (worn, new,
// for one gender only, loading) and its tap, which the page turns into an
// equip or an unequip.

#include <string>

#include "customization/catalogue/CustomizationItemById.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui
class CustomizationItemData;
class CharacterCustomizationModelSO;
namespace engine::ui {
class Graphic;
}  // namespace engine::ui

class UICustomizationItemData : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> selectedStroke, newGo, womanOnly, manOnly, loadingGO, disequipGo;
  // Rarity frames: exactly the one of the item's rarity shows.
  engine::Ref<engine::GameObject> commonGo, premiumGo, vipGo, officialKitGo, unwearableTapGo;
  engine::Ref<engine::ui::Image> officialKitLogo, icon, iconTint, bg;
  // The icon of a model that draws it from a texture and a mask.
  engine::Ref<engine::ui::RawImage> rawIcon;
  // The item's internal tag, for developers; every set-up hides it.
  engine::Ref<engine::ui::Text> tfIDDebug;
  engine::Ref<engine::ui::Text> tfPremium, tfVip, tfUsing;
  engine::Ref<engine::ui::Image> loadingSpinner;
  // Seconds of the icon's and the spinner's fade-in; the icon waits at least
  // iconAppearanceMinDelay after the set-up, the spinner spinnerAppearanceDelay of loading.
  float iconAppearanceAnimDuration = 0.1f;
  float iconAppearanceMinDelay = 0.15f;
  float spinnerAppearanceDelay = 0.85f;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Setup(CustomizationItemData* customizationData, bool resetLoadingState);
  // An empty package refreshes every cell; else only the cells of that package.
  void UpdateStatus(const std::string& onlyForPackage, bool animateIcon);
  void Signal_OnPressed();
  // The icon's place: lower and a little smaller inside a premium or VIP frame.
  void SetupIconPositions(engine::ui::Graphic* mainIcon, float width, float height, engine::ui::Image* tint,
                          float tintWidth, float tintHeight);
  CustomizationItemData* GetCustomizationItemData() const { return customizationItemData_; }
  // The page lets go of the drawn icon when it hides.
  void FreeRenderTexture();

 private:
  engine::Routine AnimateIconAppearanceRoutine();
  engine::Routine AnimateSpinnerAppearanceRoutine();
  void StartIconRoutine();
  void StartSpinnerRoutine();
  void StopIconRoutine();
  void StopSpinnerRoutine();
  void SetIconAlpha(float alpha);
  void SetupTint(const CharacterCustomizationModelSO& model, float width, float height, float tintWidth, float tintHeight,
                 engine::ui::Graphic* mainIcon);
  void TryOnFromDeal(CustomizationItemData* item);
  engine::RoutineHandle iconRoutine_, spinnerRoutine_;
  bool shouldStartIconRoutine_ = false, shouldStartSpinnerRoutine_ = false;
  bool canAnimateLoadingIcon_ = false;
  float iconAppearanceSetupTime_ = 0.0f, iconAppearanceAnimStartTime_ = 0.0f, spinnerAppearanceAnimStartTime_ = 0.0f;
  // By id: the catalogue makes new records at each session start.
  CustomizationItemById customizationItemData_;
  bool isDisequippable_ = false;
};
