#pragma once
// Animates a change of what its area shows: a snapshot of the screen slides
// out to one side while the new content, filled in behind it, slides in from
// the other. One request may wait behind a running change; more are dropped.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class ContentPagerUI : public engine::MonoBehaviour {
 public:
  using OnSetupPage = std::function<void()>;

  engine::Ref<engine::ui::RectTransform> child;
  engine::Ref<engine::ui::RectTransform> shadow;
  engine::Ref<engine::ui::RectTransform> pivot;

  void ChangePage(OnSetupPage onSetup, int32_t pos);
  bool Changing() const { return changingPage; }
  int32_t Index() const { return index; }

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

  static constexpr float kSlideDuration = 0.25f;

 private:
  engine::Routine ChangeRoutine(bool rightAnim);
  engine::Routine DelayedChange(OnSetupPage onSetup, int32_t pos);
  void Begin(OnSetupPage onSetup, int32_t pos);

  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::ui::RectTransform> rectTrans;
  bool changingPage = false;
  bool waitChanginPage = false;
  OnSetupPage onSetup;
  std::shared_ptr<engine::RenderTexture> renderTex;
  int32_t index = 0;
};
