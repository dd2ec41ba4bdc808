#pragma once
// Draws a club logo: the pattern, frame and icon layers, each tinted from its
// palette and composed into its raw image. While bundles load the loading
// indicator shows; a logo that cannot be drawn shows the default logo.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/FieldVisitor.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Material;
class Texture2D;
namespace ui {
class Image;
class RawImage;
}  // namespace ui
}  // namespace engine

namespace RYClubs {

class ClubLogoData;

class UIClubLogo : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::RawImage> patternRawImage, frameRawImage, iconRawImage;
  engine::Ref<engine::ui::Image> frameSpriteMask;
  // Tinted by the pattern's mask; white when the data gives none.
  std::shared_ptr<engine::Texture2D> patternTexture;
  // The compose material; one of the compose shader when the data gives none.
  std::shared_ptr<engine::Material> blitMaterial;
  engine::Ref<engine::GameObject> loadingGo, logoGo, defaultLogoImg;

  void Fields(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;

  // The default logo when `clubLogoData` is absent.
  void Setup(std::shared_ptr<ClubLogoData> clubLogoData, bool useSmallVersion);
  // A packed value in the library layout, full size.
  void Setup(int32_t logo);
  // The retry once a bundle has loaded (or failed).
  void OnBundleLoaded();

  const std::shared_ptr<ClubLogoData>& Shown() const { return clubLogoData; }

 private:
  void ShowOnly(engine::GameObject* shown);
  void Unsubscribe();

  std::shared_ptr<ClubLogoData> clubLogoData;
  // The logo last warned about, so a redraw does not warn again.
  std::string warnedFor;
  bool alive = true;
  engine::EventToken bundleToken = 0;
};

}  // namespace RYClubs
