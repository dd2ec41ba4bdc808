/*
 * Turns the outcome of a purchase into screens, holding no state of its own: each call asks the
 * singletons again for the manager, root or catalogue. Both success paths first take the waiting
 * panel down, then look up the product's record by its headerless id, and stop there when it has
 * none. The record's type then decides the screen: currency goes to the currency popup, a boost to
 * the pack popup, and other kinds show nothing from here.
 */
#include "economy/ZeviveDoVariUiHelper.h"

#include <any>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "economy/ReroraServerInappValidator.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/purchase_flow/InAppPurchase.h"
#include "engine/math/Color.h"
#include "engine/GameObject.h"
#include "persistence/LocalizationManager.h"
#include "protocol/player.pb.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace ZeviveDoVari_Utils {

using InAppsFlowWrapper::Utils::InAppPurchase;

// The pointer form of any_cast gives null, not an exception, when the parameter is empty or holds
// another type. The result is copied out because grants points into the local value. Through
// present a caller can tell a kept but empty list (true) from no list at all (false); both return
// an empty vector.
std::vector<protocol::user_info_update> PurchaseGrants(const InAppPurchase& purchase, bool* present) {
  const std::any value =
      purchase.extraParameters.TryGetParamterValue(Vel_InApps::Validation::Implementations::ReroraServerInappValidator::kProductUpdates);
  const auto* grants = std::any_cast<std::vector<protocol::user_info_update>>(&value);
  if (present != nullptr) *present = grants != nullptr;
  return grants != nullptr ? *grants : std::vector<protocol::user_info_update>{};
}

// Reaches the page through its popup, so a manager, popup or page component that is not there
// simply means nothing to refresh.
void ZeviveDoVariUiHelper::RefreshShop() {
  UIManager* manager = UIManager::Instance();
  UIPopup* popup = manager != nullptr ? manager->GetPopup("ShopScrollerPage") : nullptr;
  if (popup == nullptr) return;
  if (auto* page = popup->gameObject()->GetComponent<UIShopScrollerPage>()) page->RefreshItems();
}

void ZeviveDoVariUiHelper::ShowFeedback_Processing() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  if (UIWaitingPanel* panel = dynamic->Show<UIWaitingPanel>())
    panel->Setup(LocalizationManager::Localized("feedback_please_wait"), true, 0.0f);
}

void ZeviveDoVariUiHelper::HideUiFeedback() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  // An animated hide is refused while another element's exit runs; the panel
  // must not outlive the purchase that showed it.
  if (dynamic->isExiting())
    dynamic->HideNow<UIWaitingPanel>();
  else
    dynamic->Hide<UIWaitingPanel>(true);
}

void ZeviveDoVariUiHelper::ShowMessage(const std::string& key) {
  // The player reads the text, never the key.
  if (UIRoot::Instance() != nullptr) UIRoot::ShowFeedbackNegativeMessage(LocalizationManager::Localized(key));
}

void ZeviveDoVariUiHelper::ShowCurrencyPopup(int32_t amount, bool isCash, int32_t shopIndex) {
  if (UIRoot::Instance() == nullptr) return;
  UIRoot::ShowAcquisitionFeedback(LocalizationManager::Localized("purchase_completed_title"),
                                  LocalizationManager::Localized("purchase_completed_descr"), amount, isCash, shopIndex,
                                  false, false);
}

void ZeviveDoVariUiHelper::ShowPackPopup(const std::string& purchaseId, const Grants& grants, const std::string& title,
                                         const std::string& description) {
  if (UIRoot::Instance() == nullptr) return;
  UIRoot::ShowAcquisitionPackFeedback(purchaseId, grants, nullptr, title, description);
}

// Hands the key itself to UIRoot, where ShowMessage passes text it has already localized.
void ZeviveDoVariUiHelper::ShowToast(const std::string& key) {
  if (UIRoot::Instance() == nullptr) return;
  UIRoot::ShowToast(key, engine::Color::white(), engine::Color::black(), "");
}

// The panel is hidden before the lookup, so it goes away even when no record is found and no popup
// follows. The amount comes from the record; the caller chooses only the currency and the shop
// index.
void ZeviveDoVariUiHelper::ShowUiFeedback_Success(const std::string& headerlessProductId, bool isCash, int32_t shopIndex) {
  HideUiFeedback();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> record = config != nullptr ? config->GetProductInfo(headerlessProductId) : nullptr;
  if (!record) return;
  ShowCurrencyPopup(record->amount, isCash, shopIndex);
}

void ZeviveDoVariUiHelper::ShowCustomUiFeedback_Success(const std::string& headerlessProductId,
                                                        const InAppPurchase& purchase) {
  HideUiFeedback();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> record = config != nullptr ? config->GetProductInfo(headerlessProductId) : nullptr;
  if (!record) return;
  // A reference into the record, valid because the shared pointer above lives until the function
  // returns.
  const std::string& kind = record->productType;
  // The boost test is a hook that may be unset; then no product counts as a boost and the last
  // branch is skipped.
  ZeviveDoVari::Hooks& hooks = ZeviveDoVari::hooks();
  if (kind == "type_cash" || kind == "type_coins") {
    // Reached only for the two currency types, so anything that is not cash here is coins.
    ShowUiFeedback_Success(headerlessProductId, kind == "type_cash", 0);
  } else if (kind == "type_shop_deal") {
    // Its items were paid with the purchase (ZeviveDoVari::PayShopDealItems).
  } else if (hooks.isBoost && hooks.isBoost(record->productId)) {
    // A one-entry grant list built for the popup alone. Both amounts are fixed at 1: the popup
    // shows one boost gained, whatever the player already held.
    protocol::user_info_update boost;
    boost.set_type(protocol::user_info_update::Product);
    boost.set_product_id(record->productId);
    boost.set_delta_amount(1);
    boost.set_final_amount(1);
    ShowPackPopup(purchase.fullProductId, {boost}, LocalizationManager::Localized("purchase_completed_title"),
                  LocalizationManager::Localized("purchase_completed_descr"));
  }
  // Spins, lucky shots, career matches and the piggy bank: their own pages react.
}

}  // namespace ZeviveDoVari_Utils
