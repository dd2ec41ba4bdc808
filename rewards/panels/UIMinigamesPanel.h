#pragma once
// The main page's mini-games panel: spin-and-win (with when the next free
// spin comes) and bags, the free-coins button, badges of owned spins and
// bags, and the currency bar. It hides some of its elements while the wheel
// panel or the shop popup covers it, and tells the active page of its
// showing and leaving. Nothing in the client opens it yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/records/BagData.h"
#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UIMinigamesPanel : public UIScenePanel {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfSpinAndWinTitle, tfSpinAndWinDescr, tfBagsTitle, tfBagsDescr;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  // The adverts' free-cash button (a UIFreeCashButton), set up through the hooks.
  engine::Ref<engine::MonoBehaviour> btFreeCashButton;
  engine::Ref<engine::GameObject> bagBadgeGo;
  engine::Ref<engine::ui::Text> tfBagBadge;
  engine::Ref<engine::GameObject> spinBadgeGo;
  engine::Ref<engine::ui::Text> tfSpinBadge;
  std::vector<engine::Ref<engine::GameObject>> disactivablesElements;

  // ---- run time ----
  bool initialized = false;
  bool isFreeSpinAvailable = false;
  bool isGoldSpinAvailable = false;
  bool isMinigamesConnected = true;
  float freeSpinUpdateTextTimer = -1.0f;
  int32_t disableElementsCounter = 0;
  bool checkIfEnterFinished = false;
  bool startRemoveMsgSent = false;
  bool exiting = false;

  // The free-cash button is the adverts area's; the root sets it up.
  struct Hooks {
    FK_HOOKS_OF("UIMinigamesPanel::Hooks", Quillon::Core::Area::kAdverts);
    // Set up on the panel that shows it, pressable only online.
    FK_HOOK(setupFreeCashButton, void(engine::MonoBehaviour& button, engine::GameObject* panel, bool online));
  };
  static Hooks& hooks();
  // The player went into a mini-game from the panel ("BAGS").
  static engine::Event<const std::string&>& OnMiniGameEntered();

  static inline bool NoEnterAnim = false;
  static int32_t pageEnterId();
  static int32_t pageExitId();

  // What one frame reads of the rest of the game.
  struct Status {
    bool connecting = false;
    bool online = false;  // connected and not in offline mode
    int32_t ownedSpins = 0;
    bool freeSpinAvailable = false;
    float secondsToFreeSpin = 0.0f;
    float gameTime = 0.0f;
  };
  static Status ReadStatus();

  // The owned bags the badge counts: common, premium, vip and their promotion
  // twins; a category without a configured bag or without owned ones counts 0.
  static int32_t CountOwnedBags(const std::function<std::shared_ptr<BagData>(BagData::BagCategory)>& bagOf,
                                const std::function<int32_t(int32_t bagId)>& ownedOf);

  void OnShow() override;
  void OnHide() override;
  // One frame's work on the given status.
  void Tick(const Status& status);

  void UpdateBagBadges();
  void UpdateInterface();
  void OnWheelPanelAppeared() { CoverElements(); }
  void OnShopPopupAppeared() { CoverElements(); }
  void OnStartRemoveWheelPanel() { UncoverElements(); }
  void OnStartRemoveShopPopup() { UncoverElements(); }
  void OnWheelPanelRemoved() { TakeCurrencyBar(); }
  void OnShopPopupRemoved() { TakeCurrencyBar(); }
  void OnBackButtonAction();

  void Signal_OnSpinAndWinRelease();
  void Signal_OnBagsRelease();
  void Signal_OnFreeCoinsRelease();
  void Signal_OnBackRelease();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SpinLine(const Status& status);
  void SetSpinLine(const std::string& extra);
  void CoverElements();
  void UncoverElements();
  void ShowElements();
  void TakeCurrencyBar();
  bool AcceptsPress() const;
  void Close();
  static void SendToActivePage(const char* message);
};
