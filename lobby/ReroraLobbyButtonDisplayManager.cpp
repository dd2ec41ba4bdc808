/*
 * Publishes the display component for the lobby and follows ReroraLobbyButton as a listener. Awake
 * subscribes, the two listener callbacks then switch the object, and OnDestroy unsubscribes.
 * ShowDisplay runs apart from that switching: it asks the active layout first and then passes the
 * holder to ReroraLobbyButtonGfxManager, which does the actual placing.
 */
#include "lobby/ReroraLobbyButtonDisplayManager.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "lobby/ReroraLobbyButtonGfxManager.h"
#include "promotions/LobbyButtonDisplayComponent.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/PromoDelegates.h"
#include "ui/shell/UIManager.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(ReroraLobbyButtonDisplayManager, engine::Behaviour);

LobbyButtonDisplayComponent* ReroraLobbyButtonDisplayManager::DisplayComponent() {
  return LobbyButtonDisplayComponent::Lobby().get();
}

void ReroraLobbyButtonDisplayManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("displayComponent", displayComponent);
}

void ReroraLobbyButtonDisplayManager::Awake() {
  // Lobby() gives a reference to shared storage, so this assignment is what the static
  // DisplayComponent() reads.
  LobbyButtonDisplayComponent::Lobby() = displayComponent;
  // Off until a lobby promotion is current.
  ReroraLobbyButton* button = ReroraLobbyButton::Get();
  if (button == nullptr || button->CurrentPromoId().empty()) gameObject()->SetActive(false);
  if (button != nullptr) {
    button->AddListener(this);
    // Remembers that a listener was added, so OnDestroy removes only what Awake registered.
    listening_ = true;
  }
}

void ReroraLobbyButtonDisplayManager::OnDestroy() {
  if (listening_)
    if (ReroraLobbyButton* button = ReroraLobbyButton::Get()) button->RemoveListener(this);
}

void ReroraLobbyButtonDisplayManager::OnLobbyButtonActivated(const std::string&) { gameObject()->SetActive(true); }

void ReroraLobbyButtonDisplayManager::OnLobbyButtonDeactivated(const std::string&) { gameObject()->SetActive(false); }

bool ReroraLobbyButtonDisplayManager::ShowDisplay(const std::any& holder) {
  LobbyButtonDisplayComponent* component = displayComponent.get();
  ILayoutDelegate* layout = PromoManager::ActiveLayout();
  if (UIManager::Instance() == nullptr || component == nullptr) return false;
  // Permission comes before ComponentWillShowDisplay, so a refused component is never announced to
  // the layout. No active layout counts as permission.
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(component)) return false;
  if (layout != nullptr) layout->ComponentWillShowDisplay(component);
  const ReroraLobbyButton* button = ReroraLobbyButton::Get();
  if (ReroraLobbyButtonGfxManager* gfx = ReroraLobbyButtonGfxManager::Get())
    gfx->OnLobbyButtonReady(button != nullptr ? button->CurrentPromoId() : std::string(), holder);
  return true;
}

// Only tells the layout. The badge itself leaves through the graphics manager's
// OnLobbyButtonDeactivated.
void ReroraLobbyButtonDisplayManager::RemoveDisplay(bool) {
  if (ILayoutDelegate* layout = PromoManager::ActiveLayout()) layout->ComponentClosedDisplay(displayComponent.get());
}

}  // namespace Quillon::PromoSystem
