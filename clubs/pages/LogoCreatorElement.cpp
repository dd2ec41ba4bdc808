/*
 * Draws one cell as either a colour swatch or a tinted logo element, and switches a recycled cell
 * between the two. An element whose graphics are not loaded shows its loading object, subscribes
 * to the club manager's bundle event and repeats the same setup from cached arguments when a
 * bundle arrives. The subscription token is the shared state: nonzero means waiting, and it is
 * cleared on drawing, on reuse as a swatch and on destruction. A tap passes the cached id to the
 * list that owns the cell.
 */
#include "clubs/pages/LogoCreatorElement.h"

#include "clubs/ClubLogoBundle.h"
#include "clubs/ClubLogoUtils.h"
#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/LogoCreatorListAdapter.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace {

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void LogoCreatorElement::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("colorImage", colorImage);
  v.Field("resultAsset", resultAsset);
  v.Field("visualGO", visualGO);
  v.Field("loadingGO", loadingGO);
  v.Field("selectedGO", selectedGO);
  v.Field("blitMaterial", blitMaterial);
  v.Field("patternSprite", patternSprite);
}

const engine::MessageTable& LogoCreatorElement::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnElementClicked", &LogoCreatorElement::OnElementClicked)});
  return table;
}

void LogoCreatorElement::Awake() {
  // A material already assigned is kept, so the compose shader is a fallback.
  if (!blitMaterial) blitMaterial = engine::Material::Create(RYClubs::ClubLogoUtils::kComposeShader);
}

void LogoCreatorElement::OnDestroy() { StopWaiting(); }

void LogoCreatorElement::StopWaiting() {
  // Token 0 means no subscription, so repeated calls do nothing. The token is cleared even when
  // the manager is gone.
  if (bundleToken_ == 0) return;
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get()) manager->OnBundleLoaded.Unsubscribe(bundleToken_);
  bundleToken_ = 0;
}

void LogoCreatorElement::SetupColorVisual(int32_t id, const engine::Color& color) {
  // A recycled cell that waited for an element's bundle no longer shows it.
  StopWaiting();
  cachedAssetId = id;
  Show(visualGO.get(), true);
  Show(loadingGO.get(), false);
  if (resultAsset) Show(resultAsset->gameObject(), false);
  if (engine::ui::Image* image = colorImage.get()) {
    Show(image->gameObject(), true);
    image->SetColor(color);
  }
}

void LogoCreatorElement::SetupAssetVisual(int32_t id, RYClubs::ClubLogoAssetType type,
                                          const std::vector<engine::Color>& colors) {
  using T = RYClubs::ClubLogoAssetType;
  // Stored before the graphics are looked up, so a later bundle event can repeat this call and a
  // tap reports the right id.
  cachedAssetId = id;
  cachedAssetType = type;
  cachedBlitColors = colors;
  if (resultAsset) Show(resultAsset->gameObject(), true);
  if (colorImage) Show(colorImage->gameObject(), false);
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // With no manager the result is an empty record rather than no value. The cell then leaves its
  // loading state undrawn, and the branch below can use manager unchecked, since a missing value
  // proves it exists.
  const std::optional<RYClubs::ClubLogoGfxData> gfx =
      manager != nullptr ? manager->GetOrRequestData(id, type) : std::optional<RYClubs::ClubLogoGfxData>(RYClubs::ClubLogoGfxData{});
  if (!gfx) {
    // The manager has asked for the bundle: drawn when it reports one loaded.
    if (bundleToken_ == 0)
      bundleToken_ = manager->OnBundleLoaded.Subscribe([self = engine::Ref<LogoCreatorElement>(this)] {
        if (LogoCreatorElement* element = self.get()) element->OnBundleLoaded();
      });
    Show(loadingGO.get(), true);
    Show(visualGO.get(), false);
    return;
  }
  StopWaiting();
  Show(loadingGO.get(), false);
  Show(visualGO.get(), true);
  engine::ui::RawImage* target = resultAsset.get();
  if (type == T::Icon && gfx->iconData) {
    RYClubs::ClubLogoUtils::Blit(target, gfx->iconData->iconSprite, gfx->iconData->iconMask, blitMaterial, colors);
  } else if (type == T::Frame && gfx->frameData) {
    RYClubs::ClubLogoUtils::Blit(target, gfx->frameData->frameSprite, gfx->frameData->frameMask, blitMaterial, colors);
  } else if (type == T::Pattern && gfx->patternData) {
    std::shared_ptr<engine::Texture2D> base = patternSprite;
    // A missing base is replaced by a new texture of the mask's size: a 256 by 128 mask gives a
    // 256 by 128 base.
    if (!base && gfx->patternData->patternMask) {
      const auto& mask = gfx->patternData->patternMask;
      base = std::make_shared<engine::Texture2D>(mask->width(), mask->height());
    }
    RYClubs::ClubLogoUtils::Blit(target, base, gfx->patternData->patternMask, blitMaterial, colors);
  }
}

void LogoCreatorElement::OnBundleLoaded() {
  // The event does not say which bundle came. Unsubscribing first lets SetupAssetVisual subscribe
  // afresh if this cell's graphics are still not there.
  StopWaiting();
  // An inactive cell is drawn when its list next updates it.
  if (!gameObject()->activeInHierarchy()) return;
  SetupAssetVisual(cachedAssetId, cachedAssetType, cachedBlitColors);
}

void LogoCreatorElement::SetSelected(bool selected) {
  if (selectedGO && selectedGO->activeSelf() != selected) selectedGO->SetActive(selected);
}

void LogoCreatorElement::OnElementClicked() {
  clubs_pages::PlayClick();
  if (LogoCreatorListAdapter* list = myContainer.get()) list->OnScrollerElementClicked(cachedAssetId);
}

ENGINE_REGISTER_TYPE(LogoCreatorElement, engine::Component);
