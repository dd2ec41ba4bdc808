#include "rewards/WelcomeBonusManager.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "persistence/PlayerData.h"
#include "protocol/prizes.pb.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "services/PluginsUtils.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"

WelcomeBonusManager& WelcomeBonusManager::Instance() {
  static WelcomeBonusManager manager;
  static const bool registered = (engine::OnEngineReset([] {
                                    manager.OnWelcomeBonusReceived.Clear();
                                    manager.Reset();
                                  }),
                                  true);
  (void)registered;
  return manager;
}

void WelcomeBonusManager::Reset() {
  EligibleForWelcomeBonus = false;
  WelcomeBonusEnabled = false;
  remainingTime = 0;
  timeWhenReceivedData = 0;
  prizeId = 0;
  currentWelcomeBonusData.reset();
  pending_.reset();
  owingPopup_ = nullptr;
  releasedBonusId_.reset();
}

float WelcomeBonusManager::Now() { return static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup()); }

const std::optional<WelcomeBonusData>& WelcomeBonusManager::GetCurrentWelcomeBonusData() {
  ConfigurationManager* config = ConfigurationManager::Get();
  currentWelcomeBonusData = config != nullptr ? config->GetWelcomeBonusDataById(prizeId) : std::nullopt;
  return currentWelcomeBonusData;
}

void WelcomeBonusManager::Initialize(const protocol::welcome_bonus* welcomeBonus) {
  EligibleForWelcomeBonus = false;
  WelcomeBonusEnabled = welcomeBonus != nullptr;
  if (welcomeBonus == nullptr) return;
  // A bonus given back stays given back until its cooldown has run out, even
  // when a reconnection's session still calls it due.
  const bool withinCooldown = releasedBonusId_ && *releasedBonusId_ == welcomeBonus->type() && GetRemainingTime() > 0;
  remainingTime = static_cast<float>(welcomeBonus->seconds_to_next_bonus());
  prizeId = welcomeBonus->type();
  EligibleForWelcomeBonus = remainingTime <= 0;
  timeWhenReceivedData = Now();
  currentWelcomeBonusData.reset();
  if (!EligibleForWelcomeBonus) {
    releasedBonusId_.reset();
    return;
  }
  if (withinCooldown) {
    EligibleForWelcomeBonus = false;
    StartLocalTimer();
    return;
  }
  releasedBonusId_.reset();
  if (!GetCurrentWelcomeBonusData()) return;
  Hold(*currentWelcomeBonusData);
}

void WelcomeBonusManager::Hold(const WelcomeBonusData& bonus) {
  const bool cash = bonus.prizeType == "cash";
  if (!cash && bonus.prizeType != "coins") {
    engine::Debug::LogWarning("WelcomeBonusManager: bonus " + std::to_string(bonus.id) + " has the prize type \"" +
                              bonus.prizeType + "\"; nothing is held back");
    return;
  }
  // Each session's balance comes fresh from the server, the bonus included:
  // a hold still pending is taken from it again, at the same amount, rather
  // than added to.
  int32_t held = pending_ && pending_->bonusId == bonus.id ? pending_->held : std::max(0, bonus.prizeAmount);
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr) {
    const uint64_t balance = cash ? player->userData.hardCurrency : player->userData.softCurrency;
    held = static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(held), balance));
  }
  pending_ = Pending{bonus.id, held, cash};
  if (held > 0) OnWelcomeBonusReceived.Invoke(held, bonus.prizeType);
  // A popup still on screen owes it already; one taken away unpaid (the
  // connection's sweep) is offered again.
  if (OwedByPopup()) EligibleForWelcomeBonus = false;
}

bool WelcomeBonusManager::OwedByPopup() const {
  const UIAcquisitionFeedbackPopup* popup = owingPopup_.get();
  return popup != nullptr && popup->gameObject()->activeInHierarchy() && popup->updateWallet && popup->onPaid;
}

void WelcomeBonusManager::ShowWelcomeBonus() {
  if (!GetCurrentWelcomeBonusData()) {
    EligibleForWelcomeBonus = false;
    StartLocalTimer();
    return;
  }
  const WelcomeBonusData& bonus = *currentWelcomeBonusData;
  const bool cash = bonus.prizeType == "cash";
  // The popup gives back exactly what was held (nothing when nothing was).
  const int32_t held = pending_ && pending_->bonusId == bonus.id ? pending_->held : 0;
  UIAcquisitionFeedbackPopup* popup =
      UIRoot::ShowAcquisitionFeedback(UIDynamic::LocalizedText("welcome_bonus_title"),
                                      UIDynamic::LocalizedText("welcome_bonus_desc"), bonus.prizeAmount, cash, 3,
                                      held > 0, false);
  if (popup != nullptr && held > 0) {
    popup->payAmount = held;
    // A give-back of this session's hold, not a prize: each session holds it
    // again from the server's balance, so it is not remembered across one.
    popup->grantKind = "welcome_bonus";
    popup->onPaid = [] {
      WelcomeBonusManager::Instance().OnPendingReleased();
      GameManager::ShownPrizePaid(HeldBackPrize::WelcomeBonus);
    };
    owingPopup_ = popup;
    // A total the server sends while the popup is up holds the bonus already: it waits for the payment.
    GameManager::HoldUpdatesUntilPaid(HeldBackPrize::WelcomeBonus, popup);
  }
  EligibleForWelcomeBonus = false;
  StartLocalTimer();
}

void WelcomeBonusManager::OnPendingReleased() {
  if (!pending_) return;
  releasedBonusId_ = pending_->bonusId;
  pending_.reset();
  owingPopup_ = nullptr;
  // The next bonus is a cooldown away, whoever showed this one.
  StartLocalTimer();
}

void WelcomeBonusManager::StartLocalTimer() {
  if (!currentWelcomeBonusData) GetCurrentWelcomeBonusData();
  if (currentWelcomeBonusData) remainingTime = currentWelcomeBonusData->cooldown;
}

float WelcomeBonusManager::GetRemainingTime() const { return remainingTime - (Now() - timeWhenReceivedData); }

bool WelcomeBonusManager::StillValuableForLevel(int32_t level) {
  if (!currentWelcomeBonusData) GetCurrentWelcomeBonusData();
  if (!currentWelcomeBonusData) return false;
  return currentWelcomeBonusData->minLevel <= level && level <= currentWelcomeBonusData->maxLevel;
}
