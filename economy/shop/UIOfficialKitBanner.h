#pragma once
// The banner a kit's bundle brings: its description texts and the owned
// ribbon, set up for the kit the shop page shows.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class OfficialKitDescription;
class TextBestFitEqualizer;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIOfficialKitBanner : public engine::MonoBehaviour {
 public:
  // ---- bundle data ----
  engine::Ref<engine::ui::Image> ownedRibbonImg;
  engine::Ref<engine::ui::Text> tfRibbonLabel;
  std::vector<engine::Ref<engine::ui::Text>> descriptionTexts;
  engine::Ref<TextBestFitEqualizer> textsEqualizer;

  std::shared_ptr<OfficialKitDescription> internalData;

  void SetupBanner(const std::shared_ptr<OfficialKitDescription>& data);
  // Any of the kit's catalogue items owned by the player.
  static bool KitIsOwned(OfficialKitDescription& kit);

  void Fields(engine::FieldVisitor& v) override;
};
