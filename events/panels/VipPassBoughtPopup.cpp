/*
 * Tallies the items granted with the VIP pass and runs the collect sequence. Setup sorts the items
 * into coins, cash and bag categories. The button and the back key both start the same routine,
 * whose handle, activeRoutine_, doubles as the busy flag. The routine shows the particles,
 * refreshes the pages, waits, and then either goes to the bag page or hands the last steps to a
 * routine on the events manager.
 */
#include "events/panels/VipPassBoughtPopup.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/GameUtils.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "events/SpecialEventsManager.h"
#include "persistence/PlayerData.h"
#include "protocol/bags.pb.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(VipPassBoughtPopup, UIDynamic::UIDynamicPopup);

namespace {

void EnterVipPassState(const char* minor) {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventVipPassPanel, std::string(minor));
  }
}

// The offer goes, the state comes back to the VIP pass panel, then the event
// pages play their VIP animation.
engine::Routine AfterPopupLeft() {
  // Counted from the start of this routine, the offer goes at 0.4 s, the state changes at 0.7 s
  // and the animation is triggered at 0.9 s.
  co_await engine::WaitForSeconds{0.4f};
  UIRoot::RemoveBecomeVipPanel();
  co_await engine::WaitForSeconds{0.3f};
  EnterVipPassState("PopupDisabled");
  co_await engine::WaitForSeconds{0.2f};
  if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->TriggerVipAnimation();
}

}  // namespace

void VipPassBoughtPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  prizeList.Fields(v);
  v.Field("particlesSpawnPoint", particlesSpawnPoint);
  v.Field("panelTransform", panelTransform);
  v.Field("fxCollect", fxCollect);
}

const engine::MessageTable& VipPassBoughtPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnCollectVipPassRelease", &VipPassBoughtPopup::Signal_OnCollectVipPassRelease)});
  return table;
}

void VipPassBoughtPopup::Show() {
  // True tells the generator that the pass is already bought, so it builds the list for an owner
  // and not for the offer.
  SetupPrizes(true);
  Sound("lucky_shot_center", false);
  EnterVipPassState("PopupEnabled");
  UIDynamic::UIDynamicPopup::Show();
}

// Sorts each item by its id and skips ids of no known kind. Two coin items of 500 and 250 give
// coinsWonQuantity 750. A bag whose record cannot be found, or that arrives while there is no
// configuration, adds no category.
void VipPassBoughtPopup::Setup(const std::vector<protocol::item_won>& items) {
  bagsWonCategories.clear();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  for (const protocol::item_won& item : items) {
    const int32_t id = item.items_id();
    if (PlayerData::ProductIsBag(id)) {
      const std::shared_ptr<BagData> bag = config != nullptr ? config->GetBagInfo(id) : nullptr;
      if (bag != nullptr) bagsWonCategories.push_back(bag->category);
    } else if (PlayerData::ProductIsHardCurrency(id)) {
      cashWonQuantity += item.quantity();
    } else if (PlayerData::ProductIsSoftCurrency(id)) {
      coinsWonQuantity += item.quantity();
    }
  }
  if (engine::ui::RectTransform* panel = panelTransform.get()) {
    panel->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, items.empty() ? ySizeForOnePrize : ySizeForMultiplePrizes);
  }
}

// Stops a collect that is still running, so its later steps do not act on the cleared tallies.
void VipPassBoughtPopup::Reset() {
  cashWonQuantity = 0;
  coinsWonQuantity = 0;
  bagsWonCategories.clear();
  if (activeRoutine_) StopRoutine(*activeRoutine_);
  activeRoutine_.reset();
}

void VipPassBoughtPopup::OnDisable() {
  VipPassPrizesGenerator::ClearPrizes(prizeList);
  Reset();
}

void VipPassBoughtPopup::OnCollectVipPassReleaseInternal() {
  // One collect: a second tap or the back key while it runs does nothing.
  if (activeRoutine_) return;
  activeRoutine_ = StartRoutine(OnCollectVipPassRelease());
}

void VipPassBoughtPopup::HideSelf() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

engine::Routine VipPassBoughtPopup::OnCollectVipPassRelease() {
  Sound("menu_button_collect", false);
  if (fxCollect) fxCollect->Play();
  // The pass's purchase answer paid these: the collect only shows them fly in.
  const engine::Vector3 from = particlesSpawnPoint ? particlesSpawnPoint->position() : gameObject()->transform()->position();
  // Follows the tallies and not the feedback object, so the waits below are the same when no
  // particles could be spawned.
  bool flew = false;
  if (CoinsWon()) {
    if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) feedback->SpawnCoins(COINS_PARTICLES_QUANTITY, from, 0.1f);
    flew = true;
  }
  if (CashWon()) {
    if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) feedback->SpawnCash(CASH_PARTICLES_QUANTITY, from, 0.1f);
    flew = true;
  }
  // Shown once: a later collect of the same popup flies nothing again.
  coinsWonQuantity = 0;
  cashWonQuantity = 0;
  if (particlesSpawnPoint) particlesSpawnPoint->gameObject()->SetActive(false);
  if (flew) co_await engine::WaitForSeconds{0.5f};
  if (UIManager* pages = UIManager::Instance()) {
    // Pages without a handler for this message are allowed.
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  // Without bags or currency the whole collect takes 0.25 + 0.7 = 0.95 s; with coins or cash it
  // takes 0.5 + 1.0 + 0.7 = 2.2 s.
  co_await engine::WaitForSeconds{flew ? 1.0f : 0.25f};
  const bool bags = BagsWon();
  if (bags) {
    // Has to be filled before GoToPage below, as the bag page gets its opening flow through this
    // static.
    UIOpenBagPage::openBagSetupData =
        OpenBagSetupData(OpenBagSetupData::OpeningFlowCriteria::AllBags, false, bagsWonCategories);
    if (UIManager* pages = UIManager::Instance()) pages->RemovePopupFromStack("wcInfoPopup");
  }
  co_await engine::WaitForSeconds{WAIT_SECONDS_AFTER_COLLECT_TAP};
  if (bags) {
    // Cleared before hiding, so that the Reset run by OnDisable finds no handle and does not try
    // to stop the routine it is called from.
    activeRoutine_.reset();
    UIRoot::RemoveBecomeVipPanel();
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
    UIManager::GoToPage("OpenBagPage");
    HideSelf();
    co_return;
  }
  activeRoutine_.reset();
  // The popup's object goes off once its exit has played, which would stop
  // this routine: the rest runs on the events manager.
  if (SpecialEventsManager* events = SpecialEventsManager::Instance()) {
    events->StartRoutine(AfterPopupLeft());
  } else {
    // Without an events manager only the offer is removed; the state change and the VIP animation
    // are skipped.
    UIRoot::RemoveBecomeVipPanel();
  }
  HideSelf();
}
