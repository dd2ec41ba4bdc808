/*
 * Offers the first-session gift on top of the common start-up gate and opens its panel with the
 * amount and currency held by GameManager.
 */
#include "lobby/UIDailyBonusStartup.h"

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/TypeRegistry.h"
#include "lobby/LobbyTexts.h"

namespace {
// session_state::daily_bonus_enum
constexpr int32_t kDailyBonusCash = 2;
}  // namespace

bool UIDailyBonusStartup::EvaluateShow() {
  if (!GameManager::FirstSessionGiftAvailable) return false;
  GameManagerServices& services = GameManager::Services();
  // Either condition only postpones the gift: the flag stays set, and a later evaluation can still
  // offer it.
  if (!services.TutorialStateDone("OpenTimedBagsTutorial") || services.PromoIsOfferActive("OutOfCoins")) return false;
  return UIStartupElement::EvaluateShow();
}

void UIDailyBonusStartup::Show() {
  // Taken back before the panel opens, so a further evaluation cannot offer the same gift again.
  GameManager::FirstSessionGiftAvailable = false;
  GameManager::Services().ShowDailyBonusPanel(lobby::Localized("gift_first_session_gift"), std::string(),
                                              GameManager::DailyBonusQuantity,
                                              GameManager::DailyBonusType == kDailyBonusCash, kIconIndex);
}

ENGINE_REGISTER_TYPE(UIDailyBonusStartup, UIStartupElement);
