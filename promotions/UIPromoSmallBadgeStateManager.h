#pragma once
// The footer shop button's promotion indicators: the new-deal and new-kit
// bubbles, the red badge and the golden cart. A small state kept in the
// shared store decides which shows; the red badge retires after a number of
// application starts, and promotions the player was already told about do
// not raise the bubble again after a restart.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class ReroraPromoManager;

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class UIPromoSmallBadgeStateManager : public Manager<UIPromoSmallBadgeStateManager> {
 public:
  enum class State : int32_t { Inactive = 0, NewDeal = 1, NewKit = 2, RedNotification = 3, JustCart = 4 };

  static constexpr const char* pprefsKey_state = "_ppk_smbstate";
  static constexpr const char* pprefsKey_redNotificationsCounter = "_ppk_mbdgactv";
  static constexpr const char* pprefsKey_redNotificationsMaxNum = "_ppk_mbdgactvmax";
  static constexpr const char* pprefsKey_activePromos = "_ppk_smbactive";

  // What other areas answer; each counts as nothing until bound.
  struct Hooks {
    FK_HOOKS_OF("UIPromoSmallBadgeStateManager::Hooks", Quillon::Core::Area::kLobby);
    // Active offers that show a bubble (lobby-button offers left out).
    FK_HOOK(totalActiveAndWithBubbleOffers, int32_t());
    FK_HOOK(isLobbyButtonPromo, bool(const std::string& offerId));
    // The footer's free-rewards balloon.
    FK_HOOK(balloonHideAll, void());
    FK_HOOK(balloonUpdatingFeedbacks, void());
    FK_HOOK(balloonChangeLanguage, void());
    // The footer's shop buttons.
    FK_HOOK(openShopPromo, void());
    FK_HOOK(openShopOfficialKit, void(int32_t kitId));
  };
  static Hooks& hooks();

  // Null when the scene lacks one of the bubble, the badge or the cart.
  static UIPromoSmallBadgeStateManager* Instance();

  // ---- scene data ----
  engine::Ref<engine::GameObject> bubbleNewDeal;
  engine::Ref<engine::ui::Text> tfBubbleNewDealNum;
  engine::Ref<engine::ui::Text> tfBubbleNewDealLabel;
  engine::Ref<engine::GameObject> bubbleNewKit;
  engine::Ref<engine::ui::Text> tfBubbleNewKitLabel;
  engine::Ref<engine::GameObject> miniBadge;
  engine::Ref<engine::ui::Text> tfMiniBadge;
  engine::Ref<engine::GameObject> shopIcon;

  // ---- queries ----
  int32_t NumActivePromotions() const;
  int32_t NumActivePopupAndPromotions() const { return NumActivePromotions(); }
  int32_t MaxMiniBadgeActivations() const;
  int32_t NewOfficialKitId() const { return newOfficialKitId; }
  State CurrentState() const { return state; }
  int32_t RedNotificationSessionCount() const { return redNotificationSessionCount; }
  int32_t RedNotificationMaxNum() const { return redNotificationMaxNum; }
  const std::vector<std::string>& ActivePromos() const { return activePromos; }
  bool NewDealOrNewKitBalloonIsActive() const;
  bool IsBubbleNewDealVisible() const;
  bool IsBubbleNewKitVisible() const;
  bool IsRedNotificationVisible() const;
  bool IsNoNewDealPromo(const std::string& promoId) const;

  // ---- what it is told ----
  void OnPromoActivation(const std::string& promoId);
  void OnPromoDeactivation(const std::string& promoId);
  void OnPromoSystemReset();
  void RefreshUI(bool isConnected);
  void OnShopEnter();
  void OnNewKitReceived(int32_t newKitId);
  void OnChangeLanguage();
  void Signal_OnBubbleNewDealClick();
  void Signal_OnBubbleNewKitClick();
  void SetState(State newState);
  void SetStateWithoutSave(State newState) { state = newState; }

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void LoadBadgeState();
  void ApplyCurrentStateUI();
  void HideUIElements();
  void HideAllExceptGoldenCart();
  void ShowBubbleNewDeal();
  void ShowBubbleNewKit();
  void ShowRedNotification();
  void SetNewKitLabel();
  void StoreActivePromos();
  void StoreRedCounter(int32_t value);
  void ForgetPromo(const std::string& promoId);
  bool Complete() const;

  engine::Ref<ReroraPromoManager> promotions_;
  engine::EventToken activatedToken_ = 0, deactivatedToken_ = 0, resetToken_ = 0;

  State state = State::Inactive;
  int32_t redNotificationSessionCount = 0;
  int32_t redNotificationMaxNum = 5;
  int32_t newOfficialKitId = -1;
  // The stored state has been read (the shared store may load late).
  bool loaded = false;
  std::vector<std::string> activePromos;
  // Offers that ended before the store was read: they leave the stored list once it is.
  std::vector<std::string> endedBeforeLoad_;
  bool hasToHideRedDot = false;
  bool hasToHideNewKitBubble = false;
  bool waitingForStore = false;
};
