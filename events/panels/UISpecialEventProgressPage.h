#pragma once
// The running event's page between matches: its name, the countdown to its
// end (or the last-chance line), the loss limit, the progress panel, the
// cup information button and the two play buttons, which wait for the
// event's stadiums.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "events/art/SpecialEventArtHold.h"
#include "events/panels/SpecialEventViewParts.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class CountdownShower;
class LocalizedText;
class SpecialEventDataSO;
class UIPage;
class UISpecialEventProgressPanel;

class UISpecialEventProgressPage : public UIScenePanel {
 public:
  static constexpr const char* kCupInfoPopup = "SpecialEventCupInfoPopup";
  // Set false by match flows that come back here, so the entrance is not replayed.
  static inline bool AnimateEntrance = true;

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<LocalizedText> eventName, desc, endLabel, chooseLabel, endIfNLosses;
  engine::Ref<CountdownShower> endTimer;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder, progressPanelContainer;
  std::vector<engine::Ref<engine::ui::Image>> logoBgs;
  engine::Ref<engine::ui::Image> logo;
  engine::Ref<engine::GameObject> uiParticlePlaceHolder;
  engine::Ref<engine::GameObject> loadingOverlayShootingRace, loadingOverlayFreeKicks;

  // ---- run-time ----
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  bool setupedUi = false;
  bool registered = false;
  bool isStageBundleReady = true;
  engine::Ref<UISpecialEventProgressPanel> specialEventProgressPanel;
  engine::Ref<engine::GameObject> uiParticleEffect;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  virtual void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* /*page*/) { Signal_OnHide(); }
  virtual void Signal_OnHide();
  virtual void OnVipPassBought();
  virtual void Signal_OnInfoRelease();
  // false: free kicks, true: shooting race.
  void Signal_OnPlayRelease(bool shootingRace);
  // Back to the main page.
  void Signal_OnBackRelease();
  void OnPopupClosed();
  virtual void OnEventUpdate(ActiveEventState* state);
  // Whether every stadium the event may send the player to is cached or built in.
  bool IsStageBundleDownloaded(bool forceCheck);
  void ShowLoadingSpinner(bool value, bool isShootingRace);
  void SetupUi();

  // The stadium scenes of the event's rows, filled once while not empty.
  const std::vector<std::string>& PossibleStages();
  // Lower-case names of the scenes built into the client, by build index.
  const std::vector<std::string>& ScenesInBuild();

 protected:
  void RefreshEndLine();
  // For pages that open in their own way: the pieces of the opening and hiding they share.
  void RegisterEventUpdates();
  void Unsubscribe();
  void SubscribeVip() { vipPass_.Listen([this] { OnVipPassBought(); }); }
  void UnsubscribeVip() { vipPass_.Release(); }
  void DestroyEffect();
  void SetupPanel();
  void ShowEventEffect();
  SpecialEventArtHold art_;
  engine::Ref<UIPage> page_;

 private:
  void OnArtArrived(std::shared_ptr<SpecialEventDataSO> data);
  std::vector<std::string> possibleStages_;
  std::vector<std::string> scenesInBuild_;
  event_view::VipPassListener vipPass_;
  engine::EventToken enterToken_ = 0, exitToken_ = 0, updateToken_ = 0;
};
