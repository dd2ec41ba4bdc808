#pragma once
// The small waiting indicator: every caller leaves a message with a priority;
// the best one shows, the others wait in the pool, and the panel leaves with
// its exit once none is left.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "ui/panels/UIScenePanel.h"

class UIWaitingMiniPanel : public UIScenePanel {
 public:
  struct msgData {
    std::string msg;
    int32_t priority = 0;
  };

  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(const std::string& str, int32_t priority);
  void OnHide(const std::string& str);
  void OnHide() override;

  void ClearMsg(const std::string& str);
  void ClearAllMsg() { msgPool.clear(); }
  // Among equal priorities the newest; negative priorities never win.
  std::string GetHighestPriorityMsg() const;
  // No pooled message outranks `priority`.
  bool HasPriority(int32_t priority) const;

  // Up and not leaving.
  bool IsActive() const;
  // The pooled messages, oldest first.
  std::vector<std::string> Texts() const;
  bool exiting() const { return exiting_; }

  void Start() override;
  void Update() override;

  engine::Ref<engine::ui::Text> tfFeedback;
  engine::Ref<engine::GameObject> loadingIcon;
  engine::Ref<engine::Animator> anim;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void BeginExit();

  std::vector<msgData> msgPool;
  float zRotation_ = 0.0f;
  bool exiting_ = false;
  bool enteringAnimation_ = false;
};
