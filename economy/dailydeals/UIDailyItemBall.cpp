/*
 * Draws the ball behind a product id, which may be a card id or a ball id, together with its card
 * count. OnSetup keeps a copy of the offer item, and each bundle notification runs it again from
 * that copy. Awake and OnDestroy bracket the time in which those notifications arrive.
 */
#include "economy/dailydeals/UIDailyItemBall.h"

#include "config/records/BallJsonData.h"
#include "customization/BallsManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "engine/Debug.h"
#include "persistence/LocalizationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIDailyItemBall, UIDailyDealsItem);

void UIDailyItemBall::Fields(engine::FieldVisitor& v) {
  UIDailyDealsItem::Fields(v);
  v.Field("ballItem", ballItem);
  v.Field("cardCountGO", cardCountGO);
  v.Field("tfCardCount", tfCardCount);
  v.Field("tfBallName", tfBallName);
  v.Field("ballIcon", ballIcon);
}

void UIDailyItemBall::OnSetup(const DailyDeals::OfferItemData& itemData) {
  UIDailyDealsItem::OnSetup(itemData);
  // Kept because a bundle notification carries no offer item to draw from.
  cachedOfferItemData = itemData;
  const BallObj* ball = FindBall(itemData.productId);
  if (ball != nullptr && ball->BallData) {
    if (tfBallName) tfBallName->SetText(ball->BallData->BallName());
    if (ballIcon) ballIcon->SetSprite(ball->GetBallIconForUi());
  } else {
    // Name and icon keep their previous content here; the count below is still updated.
    engine::Debug::Log("No ball found for id:" + std::to_string(itemData.productId));
  }
  ShowCardCount(cardCountGO, tfCardCount, itemData.productQuantity);
}

BallObj* UIDailyItemBall::FindBall(int32_t productId) {
  BallsManager* balls = BallsManager::Get();
  if (balls == nullptr) return nullptr;
  BallObj* byCard = balls->GetBallByQuantityId(productId);
  // A null result and the fallback ball both lead to the second lookup. That one may find nothing
  // either, so callers must check for null.
  if (byCard != nullptr && byCard->ID != 5000) return byCard;
  return balls->GetBallForDataAccess(productId);
}

// From its creation to its destruction it hears of every customisation bundle loaded.
void UIDailyItemBall::Awake() {
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->AddListener(this);
}

void UIDailyItemBall::OnDestroy() {
  if (CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get()) downloads->RemoveListener(this);
}

void UIDailyItemBall::OnManagedContentBundleLoaded(const std::string& /*bundleName*/,
                                                   const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) {
  // The bundle's name is not compared, so any managed bundle triggers a full redraw.
  OnCustomizationBundleLoaded();
}
