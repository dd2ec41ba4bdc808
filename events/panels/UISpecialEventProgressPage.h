#pragma once
// The running event's page between matches: its name, the countdown to its
// end (or the last-chance line), the loss limit and the progress panel.

#include <cstdint>
#include <memory>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class GameObject;
namespace ui {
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
  // Set false by match flows that come back here, so the entrance is not replayed.
  static inline bool AnimateEntrance = true;

  // ---- scene data ----
  engine::Ref<LocalizedText> eventName, desc, endLabel, chooseLabel, endIfNLosses;
  engine::Ref<CountdownShower> endTimer;
  engine::Ref<engine::ui::RectTransform> progressPanelContainer;

  // ---- run-time ----
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  bool registered = false;
  engine::Ref<UISpecialEventProgressPanel> specialEventProgressPanel;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  virtual void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* /*page*/) { Signal_OnHide(); }
  virtual void Signal_OnHide();
  // Back to the main page.
  void Signal_OnBackRelease();
  void OnEventUpdate(ActiveEventState* state);

 private:
  void RefreshEndLine();
  void Unsubscribe();
  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0, exitToken_ = 0, updateToken_ = 0;
};
