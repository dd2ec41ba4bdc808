/*
 * Connects the purchase manager to the store, the session, the server's validation answers, the
 * options popup and the social network. Binding installs the desktop store first, then fills
 * static hooks that other code calls later. Each hook that needs the manager looks it up when
 * called and does nothing if there is none, so binding may run before the manager exists. A
 * session step sets the manager going, and validation answers come back to it through the
 * validator on its game object.
 */
#include "app/PurchasesBindings.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "app/Subsystems.h"
#include "config/ConfigurationManager.h"
#include "config/records/BagsProduct.h"
#include "config/records/ProductData.h"
#include "config/records/SpecialEventDescription.h"
#include "economy/ReroraServerInappValidator.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/VisibleEventState.h"
#include "lobby/UIOptionsPopup.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopPurchasePlugin.h"
#include "protocol/purchases.pb.h"
#include "protocol/session_state.pb.h"
#include "social/ReroraFacebook.h"

namespace freekick::app {

namespace {

using Validator = Vel_InApps::Validation::Implementations::ReroraServerInappValidator;

// The packaged products of the desktop store, unless a test installed a store of its own.
void InstallDesktopStore() {
  // The static initialiser registers the reset handler once, however often this function runs.
  // Clearing the store at an engine reset lets the next call build a new one; otherwise the
  // Installed() check below would keep the old.
  static const bool registered = (engine::OnEngineReset([] { platform::PurchasePlugin::Install(nullptr); }), true);
  (void)registered;
  // Listing what waits runs without an engine: no store then.
  if (platform::PurchasePlugin::Installed() || engine::Engine::Current() == nullptr) return;
  const std::string path =
      (std::filesystem::path(engine::Application::streamingAssetsPath()) / "store" / "DesktopStoreProducts.json").string();
  std::string error;
  platform::DesktopStoreCatalogue catalogue = platform::DesktopStoreCatalogue::Load(path, &error);
  // A catalogue that fails to load only warns: the store is still installed, with whatever Load
  // returned.
  if (!error.empty()) engine::Debug::LogWarning("[store] " + error);
  auto store = std::make_shared<platform::DesktopPurchasePlugin>(std::move(catalogue));
  // Paid purchases not finished yet survive a crash, as at a device's store.
  error.clear();
  // Done before Install, which takes the pointer over and leaves `store` empty.
  store->KeepOwnedIn(
      (std::filesystem::path(engine::Application::persistentDataPath()) / platform::DesktopPurchasePlugin::kOwnedFileName).string(), &error);
  if (!error.empty()) engine::Debug::LogWarning("[store] " + error);
  platform::PurchasePlugin::Install(std::move(store));
}

// The ticket of the active special event, else of the visible one, as a product id.
std::optional<int32_t> EventTicketProductId() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (events == nullptr || config == nullptr) return std::nullopt;
  std::shared_ptr<SpecialEventDescription> event;
  // The active event takes precedence: if one is reported but comes back null, the visible event
  // is not tried and there is no ticket.
  if (events->HasActiveEvent()) {
    if (const auto active = events->GetActiveEvent(true)) event = active->thisEvent;
  } else if (events->HasVisibleEvent()) {
    event = events->GetVisibleEvent()->thisEvent;
  }
  if (!event || !event->ticketProductId) return std::nullopt;
  // The id must resolve to a configured product, so an event naming an unknown ticket gives no id.
  const std::shared_ptr<ProductData> ticket = config->GetProductInfo(*event->ticketProductId);
  if (!ticket) return std::nullopt;
  return ticket->productId;
}

// A live connection is not enough: without player data, or in offline mode, the game counts as
// unconnected.
bool GameIsConnected() {
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  return connection != nullptr && connection->IsConnected() && player != nullptr && !player->loginData.offlineMode;
}

}  // namespace

void BindRealMoneyPurchases(UnwiredList& /*waiting*/) {
  InstallDesktopStore();
  BagsProduct::eventTicketProductId = EventTicketProductId;
  ZeviveDoVari::isGameConnected = GameIsConnected;

  net::ServerConnectionServices::OnSession(net::SessionArea::Purchases) = [](const net::SessionStep& step) {
    if (step.step != 43) return;
    ZeviveDoVari* purchases = ZeviveDoVari::Instance();
    if (purchases == nullptr) return;
    // Once per manager: the first load after the session opened.
    static engine::Ref<ZeviveDoVari> announcedFor;
    // A second session on the same manager skips this block but still runs the two calls below.
    // Subscribing comes before them, so a load finishing inside them is heard too.
    if (announcedFor.get() != purchases) {
      announcedFor = purchases;
      // The flag is on the heap because a non-mutable lambda cannot change its own captures, and
      // copies of the callback then share it.
      auto once = std::make_shared<bool>(false);
      purchases->OnStoreProductsLoaded.Subscribe([once](size_t count) {
        if (*once) return;
        *once = true;
        engine::Debug::Log("[journey] store: " + std::to_string(count) + " products loaded");
      });
    }
    purchases->OnSessionStateReceived();
    purchases->SetUserIsPurchaser(step.data.is_paying_customer());
  };

  net::FeatureServices::validationResult = [](const protocol::validate_transaction_result& answer) {
    ZeviveDoVari* purchases = ZeviveDoVari::Instance();
    // Looked up for each answer; without a manager or validator the answer is dropped.
    Validator* validator = purchases != nullptr ? purchases->gameObject()->GetComponent<Validator>() : nullptr;
    if (validator != nullptr) validator->OnServerInappValidationResult(&answer);
  };

  // The network's own switch keeps it to the live server's builds.
  ZeviveDoVari::hooks().socialPurchaseLogged = [](float price, const std::string& currency) {
    if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->LogPurchase(price, currency);
  };

  UIOptionsPopup::hooks().restorePurchases = [] {
    if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->RequestRestoreAllPurchases();
  };
}

}  // namespace freekick::app
