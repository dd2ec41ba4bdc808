/*
 * Drives the minigames menu: its texts and badges, the spin status line, the button presses, and
 * the messages that tell the active page how far the panel has come in or gone out. OnShow resets
 * the state and starts the entrance; from then on Update takes a Status snapshot each frame and
 * gives it to Tick, which reports the end of the entrance, refreshes the spin line and removes the
 * panel once its exit animation is over. Close only starts that exit. The flags exiting,
 * checkIfEnterFinished and startRemoveMsgSent keep these steps in order and stop messages from
 * being sent twice.
 */
#include "rewards/panels/UIMinigamesPanel.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TextPlaceholders.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/TimeSpan.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/ActivePageMessage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UIMinigamesPanel, engine::Component);

// One set of hooks is shared by all panels and created on first use. OnShow checks that the free
// cash hook is set before calling it.
UIMinigamesPanel::Hooks& UIMinigamesPanel::hooks() {
  static Hooks h;
  return h;
}

engine::Event<const std::string&>& UIMinigamesPanel::OnMiniGameEntered() {
  static engine::Event<const std::string&> event;
  // The comma expression puts the registration inside a static's initialiser, so the reset
  // callback is added once, however often the event is fetched. The callback drops the
  // subscribers, which would otherwise outlive an engine reset because the event is static.
  static const bool registered = (engine::OnEngineReset([] { event.Clear(); }), true);
  (void)registered;
  return event;
}

namespace {

using Quillon::Core::ReplacedAll;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void Sound(const char* name) {
  // Sound goes through a replaceable function; while none is set, the panel is silent.
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

}  // namespace

int32_t UIMinigamesPanel::pageEnterId() {
  // The hash is computed once and kept, since Tick asks for it on each frame that is not spent
  // connecting.
  static const int32_t id = engine::StringToHash("Base Layer.PopupEnter");
  return id;
}

int32_t UIMinigamesPanel::pageExitId() {
  // This is the same PopupStart state that OnShow plays from its first frame for an animated
  // entrance.
  static const int32_t id = engine::StringToHash("Base Layer.PopupStart");
  return id;
}

// Gathers what Tick needs into plain values, so the panel's logic can run on any Status. A missing
// singleton gives a neutral value: no connection means neither connecting nor online, no player
// means 0 spins, no game manager means 0 seconds.
UIMinigamesPanel::Status UIMinigamesPanel::ReadStatus() {
  Status status;
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  status.connecting = connection != nullptr && connection->CurrentState() == ClientState::Connecting;
  // A live connection is not enough: a player logged in with offlineMode set counts as offline.
  status.online = connection != nullptr && connection->IsConnected() && !(player != nullptr && player->loginData.offlineMode);
  status.ownedSpins = player != nullptr ? player->dailySpinOwned : 0;
  status.freeSpinAvailable = GameManager::FreeSpinAvailable;
  const GameManager* game = GameManager::Instance();
  status.secondsToFreeSpin = game != nullptr ? game->TimeToNextFreeSpin() : 0.0f;
  status.gameTime = engine::Time::time();
  return status;
}

// Both lookups are passed in, so the sum does not depend on the singletons. A category without a
// bag, or a missing lookup, adds nothing.
int32_t UIMinigamesPanel::CountOwnedBags(const std::function<std::shared_ptr<BagData>(BagData::BagCategory)>& bagOf,
                                         const std::function<int32_t(int32_t bagId)>& ownedOf) {
  using C = BagData::BagCategory;
  int32_t total = 0;
  // Legendary bags are not counted.
  for (C category : {C::common, C::premium, C::vip, C::commonPromo, C::premiumPromo, C::vipPromo}) {
    const std::shared_ptr<BagData> bag = bagOf ? bagOf(category) : nullptr;
    if (!bag || !ownedOf) continue;
    // A negative count is raised to 0 so that it cannot cancel bags of another category: 2, -1 and
    // 3 give 5, not 4.
    total += std::max(0, ownedOf(bag->id));
  }
  return total;
}

void UIMinigamesPanel::SendToActivePage(const char* message) { UIDynamic::SendToActivePage(message); }

void UIMinigamesPanel::OnShow() {
  UIScenePanel::OnShow();
  initialized = true;
  // Showing the elements and zeroing the counter together discards covers left over from an
  // earlier showing. A stale count would keep the elements hidden after the next overlay had gone.
  ShowElements();
  disableElementsCounter = 0;
  using UIDynamic::LocalizedText;
  SetText(tfSpinAndWinTitle, LocalizedText("minigames_spin_title"));
  SetText(tfSpinAndWinDescr, LocalizedText("minigames_spin_descr"));
  SetText(tfBagsTitle, LocalizedText("minigames_bags_title"));
  SetText(tfBagsDescr, LocalizedText("minigames_bags_descr"));
  // The description starts out blank. SpinLine fills it on a later tick, and a panel opened
  // offline leaves it blank.
  SetText(tfSpinAndWinDescr, std::string());
  const Status status = ReadStatus();
  isMinigamesConnected = status.online;
  // With both flags down, the first online tick sees any available spin as new and writes its
  // text.
  isFreeSpinAvailable = isGoldSpinAvailable = false;
  // One second before time zero counts as long ago, so the countdown is written on the first tick
  // that needs it: at game time 12.3 the difference is 13.3, above the limit of 1.
  freeSpinUpdateTextTimer = -1.0f;
  TakeCurrencyBar();
  if (engine::MonoBehaviour* freeCash = btFreeCashButton.get(); freeCash != nullptr && hooks().setupFreeCashButton)
    hooks().setupFreeCashButton(*freeCash, gameObject(), status.online);
  UpdateBagBadges();
  UpdateInterface();
  if (!NoEnterAnim) Sound("menu_panel");
  SendToActivePage("OnMinigamesPanelAppearing");
  checkIfEnterFinished = true;
  startRemoveMsgSent = false;
  engine::Animator* animator = anim.get();
  if (NoEnterAnim) {
    // A normalised time of 1 jumps to the end of the entrance. Nothing is left to wait for, so the
    // appeared message goes out at once and the check is cleared to keep Tick from sending it
    // again.
    if (animator != nullptr) animator->Play("PopupEnter", 0, 1.0f);
    SendToActivePage("OnMinigamesPanelAppeared");
    checkIfEnterFinished = false;
  } else if (animator != nullptr) {
    animator->Play("PopupStart", 0, 0.0f);
  }
  if (animator != nullptr) animator->SetBool("entering", true);
  exiting = false;
}

void UIMinigamesPanel::OnHide() {
  UIScenePanel::OnHide();
  // Skipping the entrance holds for one showing; it has to be requested again before the next.
  NoEnterAnim = false;
}

void UIMinigamesPanel::UpdateBagBadges() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const PlayerData* player = PlayerData::Instance();
  // Without a configuration or a player the lookups yield no bag or 0, so the total is 0 and the
  // badge is hidden.
  const int32_t bags = CountOwnedBags(
      [config](BagData::BagCategory category) { return config != nullptr ? config->GetBagInfo(category) : nullptr; },
      [player](int32_t id) {
        const auto info = player != nullptr ? player->GetBagsInfo(id) : std::nullopt;
        return info ? info->quantity : 0;
      });
  if (bagBadgeGo) bagBadgeGo->SetActive(bags > 0);
  // At zero the old number stays in the text, which does no harm as the badge around it is off.
  if (bags > 0) SetText(tfBagBadge, std::to_string(bags));
}

void UIMinigamesPanel::UpdateInterface() {
  const PlayerData* player = PlayerData::Instance();
  const int32_t spins = player != nullptr ? player->dailySpinOwned : 0;
  if (spinBadgeGo) spinBadgeGo->SetActive(spins > 0);
  if (spins > 0) SetText(tfSpinBadge, std::to_string(spins));
}

void UIMinigamesPanel::SetSpinLine(const std::string& extra) {
  SetText(tfSpinAndWinDescr, UIDynamic::LocalizedText("minigames_spin_descr") + "\n" + extra);
}

// Writes on a change of state rather than each frame, with the flags recording what is already
// shown. Owned spins take precedence over the free spin, and the countdown runs only when there is
// neither.
void UIMinigamesPanel::SpinLine(const Status& status) {
  using UIDynamic::LocalizedText;
  if (!status.online) {
    // Losing the connection clears the second line once; further offline ticks change nothing.
    if (isMinigamesConnected) {
      isMinigamesConnected = false;
      SetSpinLine(std::string());
    }
    return;
  }
  // Once the gold text is up, the remaining branches also fail while spins are owned, because both
  // require ownedSpins to be 0 or less.
  if (status.ownedSpins > 0 && !isGoldSpinAvailable) {
    isGoldSpinAvailable = true;
    freeSpinUpdateTextTimer = -1.0f;
    SetSpinLine(LocalizedText("spin_minigames_gold_spin_available"));
  } else if (status.freeSpinAvailable && status.ownedSpins <= 0 && !isFreeSpinAvailable) {
    isFreeSpinAvailable = true;
    freeSpinUpdateTextTimer = -1.0f;
    SetSpinLine(LocalizedText("spin_minigames_free_spin_available"));
  } else if (status.ownedSpins <= 0 && !status.freeSpinAvailable) {
    // Lowering the flag lets the free spin text be written again when the wait is over.
    isFreeSpinAvailable = false;
    // Limits the countdown to about one rewrite a second: after a write at 10.0, a tick at 10.9 is
    // skipped and one at 11.1 writes.
    if (status.gameTime - freeSpinUpdateTextTimer > 1.0f) {
      freeSpinUpdateTextTimer = status.gameTime;
      // Whole seconds, never below zero: 59.8 becomes 59 and -0.5 becomes 0.
      const double left = std::max(0.0, std::floor(static_cast<double>(status.secondsToFreeSpin)));
      std::string line = LocalizedText("spin_minigames_free_spin_not_available");
      // The localized sentence marks the place of the time with a dollar sign.
      line = ReplacedAll(std::move(line), "$", GameManager::GetTimeString(platform::TimeSpan::FromSeconds(left), true));
      SetSpinLine(line);
    }
  }
}

void UIMinigamesPanel::Tick(const Status& status) {
  // Nothing moves while the connection is being made.
  if (status.connecting) return;
  engine::Animator* animator = anim.get();
  // A panel closed during its entrance must not report that it has appeared, hence the test of
  // exiting.
  if (checkIfEnterFinished && !exiting && UIDynamic::PopupEnterEnded(animator, pageEnterId())) {
    SendToActivePage("OnMinigamesPanelAppeared");
    checkIfEnterFinished = false;
  }
  SpinLine(status);
  // Removal waits for the exit animation, and since connecting returns early above, it also waits
  // for a connection attempt to finish.
  if (exiting && UIDynamic::PopupExitEnded(animator)) UIRoot::RemoveMinigamesPanel();
}

void UIMinigamesPanel::Update() { Tick(ReadStatus()); }

void UIMinigamesPanel::ShowElements() {
  for (const engine::Ref<engine::GameObject>& element : disactivablesElements)
    if (element) element->SetActive(true);
}

// Overlays can be stacked, so covers are counted. With two of them open, closing the first takes
// the counter from 2 to 1 and the elements stay hidden; closing the second shows them.
void UIMinigamesPanel::CoverElements() {
  ++disableElementsCounter;
  for (const engine::Ref<engine::GameObject>& element : disactivablesElements)
    if (element) element->SetActive(false);
}

void UIMinigamesPanel::UncoverElements() {
  // The old value is the one tested. An uncover without a matching cover reads 0, shows the
  // elements and has its -1 put back to 0, so later pairs still balance.
  const int32_t before = disableElementsCounter--;
  // Only the last overlay to go gives the elements back.
  if (before <= 1) {
    ShowElements();
    disableElementsCounter = 0;
  }
}

void UIMinigamesPanel::TakeCurrencyBar() {
  if (CurrencyBarManager* bar = CurrencyBarManager::GetOrCreate())
    bar->ShowCurrencyBar(currencyBarPlaceholder ? currencyBarPlaceholder->transform() : nullptr, true);
}

// Common gate for the buttons that open something else: no press counts while the panel is leaving
// or input is blocked.
bool UIMinigamesPanel::AcceptsPress() const { return !exiting && UIRoot::InputsEnabled() && UIRoot::IsInputValid(); }

void UIMinigamesPanel::Signal_OnSpinAndWinRelease() {
  if (!AcceptsPress()) return;
  Sound("click");
  UIRoot::ShowWheelPanel();
}

void UIMinigamesPanel::Signal_OnBagsRelease() {
  if (!AcceptsPress()) return;
  OnMiniGameEntered().Invoke("BAGS");
  Sound("click");
  // Both statics are set before the push, so they are in place when the shop popup opens.
  UIShopPopup::fromMinigamesMenu = true;
  UIShopScrollerPage::areaToBeShownAtStartup = "Bags";
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UIMinigamesPanel::Signal_OnFreeCoinsRelease() {
  if (!AcceptsPress()) return;
  Sound("click");
  UIRoot::ShowFreeCashPopup(false);
}

void UIMinigamesPanel::Signal_OnBackRelease() {
  // Back checks only exiting, not the input state, so the panel can be closed while inputs are
  // disabled. A second press during the exit does nothing.
  if (exiting) return;
  Sound("click");
  Close();
}

void UIMinigamesPanel::OnBackButtonAction() {
  if (!exiting) Signal_OnBackRelease();
}

void UIMinigamesPanel::Close() {
  // Set here so that OnDisable, which runs later, does not announce the start of the removal a
  // second time.
  startRemoveMsgSent = true;
  SendToActivePage("OnStartRemoveMinigamesPanel");
  exiting = true;
  // Lowering the flag raised by OnShow starts the way out; the object itself lives on until Tick
  // sees the animation end.
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
}

void UIMinigamesPanel::OnEnable() {
  // Before the first OnShow there is nothing to refresh, as OnShow updates the badge itself. Later
  // enables pick up bags gained or opened meanwhile.
  if (initialized) UpdateBagBadges();
}

void UIMinigamesPanel::OnDisable() {
  UIManager* pages = UIManager::Instance();
  // With no page active there is nobody to tell, so both messages are dropped.
  if (pages == nullptr || pages->ActivePage() == nullptr) return;
  // A panel disabled without Close has not announced its removal yet. Sending the start message
  // here gives the page the same order as usual: start first, then removed.
  if (!startRemoveMsgSent) SendToActivePage("OnStartRemoveMinigamesPanel");
  startRemoveMsgSent = true;
  SendToActivePage("OnMinigamesPanelRemoved");
}

void UIMinigamesPanel::Fields(engine::FieldVisitor& v) {
  v.Field("tfSpinAndWinTitle", tfSpinAndWinTitle);
  v.Field("tfSpinAndWinDescr", tfSpinAndWinDescr);
  v.Field("tfBagsTitle", tfBagsTitle);
  v.Field("tfBagsDescr", tfBagsDescr);
  v.Field("anim", anim);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("btFreeCashButton", btFreeCashButton);
  v.Field("bagBadgeGo", bagBadgeGo);
  v.Field("tfBagBadge", tfBagBadge);
  v.Field("spinBadgeGo", spinBadgeGo);
  v.Field("tfSpinBadge", tfSpinBadge);
  v.Field("disactivablesElements", disactivablesElements);
}

const engine::MessageTable& UIMinigamesPanel::Messages() const {
  using P = UIMinigamesPanel;
  // Messages find their method through these strings, so a method can be renamed freely, but
  // changing its string cuts off whoever sends that name. The table is built once and includes the
  // base entries.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("UpdateBagBadges", &P::UpdateBagBadges), engine::Message("UpdateInterface", &P::UpdateInterface),
       engine::Message("OnWheelPanelAppeared", &P::OnWheelPanelAppeared),
       engine::Message("OnShopPopupAppeared", &P::OnShopPopupAppeared),
       engine::Message("OnStartRemoveWheelPanel", &P::OnStartRemoveWheelPanel),
       engine::Message("OnStartRemoveShopPopup", &P::OnStartRemoveShopPopup),
       engine::Message("OnWheelPanelRemoved", &P::OnWheelPanelRemoved),
       engine::Message("OnShopPopupRemoved", &P::OnShopPopupRemoved),
       engine::Message("OnBackButtonAction", &P::OnBackButtonAction),
       engine::Message("Signal_OnSpinAndWinRelease", &P::Signal_OnSpinAndWinRelease),
       engine::Message("Signal_OnBagsRelease", &P::Signal_OnBagsRelease),
       engine::Message("Signal_OnFreeCoinsRelease", &P::Signal_OnFreeCoinsRelease),
       engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease)});
  return table;
}
