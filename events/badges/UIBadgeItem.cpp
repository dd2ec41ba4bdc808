/*
 * Shows one badge's icon, or a loading sign until its art arrives. Setup asks BadgesManager for
 * the art and passes itself as listener; the art comes either at once or later through
 * OnBadgeLoaded, and both ways end in SetupGraphics. Disabling the item gives the art back.
 */
#include "events/badges/UIBadgeItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UIBadgeItem, engine::MonoBehaviour);

void UIBadgeItem::Fields(engine::FieldVisitor& v) {
  v.Field("badgeRoot", badgeRoot);
  v.Field("loadingIcon", loadingIcon);
  v.Field("badgeIcon", badgeIcon);
  v.Field("ID", ID);
}

void UIBadgeItem::Setup(int32_t id) {
  // The id is stored before the request because OnBadgeLoaded compares each arriving bundle with
  // it.
  ID = id;
  BadgesManager* badges = BadgesManager::Get();
  const std::shared_ptr<BadgeBundleData> data = badges != nullptr ? badges->GetBadgeBundleData(ID, this, false) : nullptr;
  if (data != nullptr) {
    SetupGraphics(data->sprite);
    return;
  }
  if (engine::GameObject* loading = loadingIcon.get()) loading->SetActive(true);
  if (engine::GameObject* root = badgeRoot.get()) root->SetActive(false);
}

void UIBadgeItem::SetupGraphics(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::GameObject* loading = loadingIcon.get()) loading->SetActive(false);
  // The root was hidden while loading; the icon inside it must show again.
  if (engine::GameObject* root = badgeRoot.get()) root->SetActive(true);
  if (engine::ui::Image* icon = badgeIcon.get()) {
    icon->gameObject()->SetActive(true);
    icon->SetSprite(sprite);
  }
}

void UIBadgeItem::SetupIconSize(float size) {
  engine::ui::Image* icon = badgeIcon.get();
  auto* rect = icon != nullptr ? icon->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rect != nullptr) rect->SetSizeDelta({size, size});
}

void UIBadgeItem::OnBadgeLoaded(std::shared_ptr<BadgeBundleData> bundleData) {
  // After Setup(4) and then Setup(7), a late bundle for 4 is dropped here, so it can't replace the
  // picture of 7.
  if (bundleData != nullptr && bundleData->Id == ID) SetupGraphics(bundleData->sprite);
}

void UIBadgeItem::OnDisable() {
  if (BadgesManager* badges = BadgesManager::Get()) badges->FreeBadgeSprite(ID, this);
}
