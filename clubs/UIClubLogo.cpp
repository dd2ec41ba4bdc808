#include "clubs/UIClubLogo.h"

#include "clubs/ClubLogoUtils.h"
#include "clubs/ClubManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_TYPE(RYClubs::UIClubLogo, engine::Component);

namespace RYClubs {

void UIClubLogo::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("patternRawImage", patternRawImage);
  visitor.Field("frameRawImage", frameRawImage);
  visitor.Field("iconRawImage", iconRawImage);
  visitor.Field("frameSpriteMask", frameSpriteMask);
  visitor.Field("patternTexture", patternTexture);
  visitor.Field("blitMaterial", blitMaterial);
  visitor.Field("loadingGo", loadingGo);
  visitor.Field("logoGo", logoGo);
  visitor.Field("defaultLogoImg", defaultLogoImg);
}

void UIClubLogo::Awake() {
  if (!blitMaterial) blitMaterial = engine::Material::Create(ClubLogoUtils::kComposeShader);
}

void UIClubLogo::OnDestroy() {
  alive = false;
  Unsubscribe();
}

void UIClubLogo::Unsubscribe() {
  // Token 0 means no subscription. It is reset even when the manager is already gone, so a later
  // Setup can subscribe afresh.
  if (bundleToken == 0) return;
  if (ClubManager* manager = ClubManager::Get()) manager->OnBundleLoaded.Unsubscribe(bundleToken);
  bundleToken = 0;
}

// Exactly one of the three objects ends up active, or none if the argument is null; references
// that are unset are skipped.
void UIClubLogo::ShowOnly(engine::GameObject* shown) {
  for (engine::GameObject* go : {loadingGo.get(), logoGo.get(), defaultLogoImg.get()})
    if (go != nullptr) go->SetActive(go == shown);
}

void UIClubLogo::Setup(int32_t logo) { Setup(std::make_shared<ClubLogoData>(logo), false); }

void UIClubLogo::OnEnable() {
  // Set up while hidden and the bundle came meanwhile: draw it now it shows.
  if (clubLogoData && loadingGo && loadingGo->activeSelf()) Setup(clubLogoData, false);
}

void UIClubLogo::Setup(std::shared_ptr<ClubLogoData> logo, bool useSmallVersion) {
  clubLogoData = std::move(logo);
  if (!clubLogoData) {
    ShowOnly(defaultLogoImg.get());
    return;
  }
  if (defaultLogoImg) defaultLogoImg->SetActive(false);
  ClubManager* manager = ClubManager::Get();
  const std::optional<ClubLogoGfxData> gfx = manager != nullptr ? manager->GetOrRequestData(*clubLogoData) : std::nullopt;
  const ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  if (gfx && gfx->Complete() && config != nullptr) {
    ShowOnly(logoGo.get());
    std::shared_ptr<engine::Texture2D> pattern = patternTexture;
    if (!pattern && gfx->patternData->patternMask) {
      const auto& mask = gfx->patternData->patternMask;
      pattern = std::make_shared<engine::Texture2D>(mask->width(), mask->height());
    }
    ClubLogoUtils::Blit(patternRawImage.get(), pattern, gfx->patternData->patternMask, blitMaterial,
                        config->GetColorsByList(clubLogoData->patternColorIds, ClubLogoAssetType::Color_Pattern));
    ClubLogoUtils::Blit(frameRawImage.get(), gfx->frameData->frameSprite, gfx->frameData->frameMask, blitMaterial,
                        config->GetColorsByList(clubLogoData->frameColorIds, ClubLogoAssetType::Color_Frame));
    if (engine::ui::Image* shape = frameSpriteMask.get()) shape->SetSprite(gfx->frameData->frameShape);
    const ClubLogoIconBundleData& icon = *gfx->iconData;
    ClubLogoUtils::Blit(iconRawImage.get(), useSmallVersion ? icon.iconSprite_Small : icon.iconSprite,
                        useSmallVersion ? icon.iconMask_Small : icon.iconMask, blitMaterial,
                        config->GetColorsByList(clubLogoData->iconColorIds, ClubLogoAssetType::Color_Icon));
    return;
  }
  // A part missing from the catalogue or from a loaded bundle will not come:
  // the default logo stands in rather than a loading indicator for ever.
  if ((gfx && !gfx->Complete()) || (manager != nullptr && !gfx && manager->LogoBundlesSettled(*clubLogoData)) ||
      manager == nullptr) {
    // Compared with the last warning only: redrawing the same logo stays quiet, while going from
    // one failed logo to another and back warns again.
    if (const std::string which = clubLogoData->ToString(); which != warnedFor) {
      engine::Debug::LogWarning("Club logo " + which + " cannot be drawn; the default logo shows");
      warnedFor = which;
    }
    ShowOnly(defaultLogoImg.get());
    // An incomplete result means the bundles are here but lack a part, so waiting is pointless. A
    // logo whose bundles merely settled without data goes on to subscribe, and a later load can
    // still draw it.
    if (gfx || manager == nullptr) return;
  } else {
    ShowOnly(loadingGo.get());
  }
  // Held by reference to the component: a logo destroyed during the raise reads as absent.
  if (bundleToken == 0)
    bundleToken = manager->OnBundleLoaded.Subscribe([self = engine::Ref<UIClubLogo>(this)] {
      if (UIClubLogo* logo = self.get()) logo->OnBundleLoaded();
    });
}

void UIClubLogo::OnBundleLoaded() {
  // Unsubscribing comes first because it zeroes the token, which lets Setup subscribe again if the
  // logo is still waiting for another bundle.
  Unsubscribe();
  // A hidden logo is left with its loading object active, which is the sign OnEnable looks for to
  // draw it.
  if (!alive || !gameObject()->activeInHierarchy()) return;
  Setup(clubLogoData, false);
}

}  // namespace RYClubs
