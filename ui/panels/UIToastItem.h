#pragma once
// The queue of toast messages: one at a time, each for the length of its
// clip (a slower clip for long texts), the object switched off when the queue
// runs dry.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animation.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class UIToastItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* HIDE_ANIM = "Hide@ToastItem";
  static constexpr const char* SHOW_ANIM = "Show@ToastItem";
  static constexpr const char* SHOWSLOW_ANIM = "ShowSlow@ToastItem";

  struct ToastData {
    // An empty text stands for the localized text of the id.
    ToastData(std::string id, const std::string& text, engine::Color color, bool useOutline, engine::Color outlineColor);
    std::string id;
    std::string text;
    engine::Color color;
    bool useOutline = false;
    engine::Color outlineColor;
  };

  void ShowToast(const std::string& id, const std::string& text);
  void ShowToast(const std::string& id, engine::Color color, const std::string& text);
  void ShowToast(const std::string& id, engine::Color color, engine::Color outlineColor, const std::string& text);
  // Queued or on screen.
  bool HasScheduledToast(const std::string& id) const;
  void Initialze();

  bool isShowingToast() const { return isShowingToast_; }
  size_t QueuedCount() const { return messageQueue_ ? messageQueue_->size() : 0; }

  engine::Ref<engine::ui::Text> textShower;
  engine::Ref<engine::ui::Outline> textOutline;
  bool autoDisable = true;
  int32_t stringLenthForLongDuration = 60;
  engine::Ref<engine::Animation> animator;

  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Enqueue(ToastData data);
  void PlayClip(const char* name);

  std::optional<std::deque<ToastData>> messageQueue_;
  bool isShowingToast_ = false;
};
