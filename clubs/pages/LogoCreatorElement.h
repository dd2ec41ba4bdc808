#pragma once
// One item of the logo editor's lists: a colour swatch, or an element drawn
// tinted with its section's colours once its logo bundle is in.

#include <cstdint>
#include <memory>
#include <vector>

#include "clubs/ClubTypes.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Material;
class Texture2D;
namespace ui {
class Image;
class RawImage;
}  // namespace ui
}  // namespace engine
class LogoCreatorListAdapter;

class LogoCreatorElement : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> colorImage;
  engine::Ref<engine::ui::RawImage> resultAsset;
  engine::Ref<engine::GameObject> visualGO, loadingGO, selectedGO;
  std::shared_ptr<engine::Material> blitMaterial;
  // The base texture pattern previews are tinted from.
  std::shared_ptr<engine::Texture2D> patternSprite;
  int32_t cachedAssetId = 0;
  RYClubs::ClubLogoAssetType cachedAssetType = RYClubs::ClubLogoAssetType::Icon;
  std::vector<engine::Color> cachedBlitColors;
  engine::Ref<LogoCreatorListAdapter> myContainer;

  void SetupColorVisual(int32_t id, const engine::Color& color);
  void SetupAssetVisual(int32_t id, RYClubs::ClubLogoAssetType type, const std::vector<engine::Color>& colors);
  void SetSelected(bool selected);
  void OnElementClicked();
  void SetListAdapterReference(LogoCreatorListAdapter* list) { myContainer = list; }
  int32_t GetAssetId() const { return cachedAssetId; }
  void OnBundleLoaded();

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void StopWaiting();
  engine::EventToken bundleToken_ = 0;
};
