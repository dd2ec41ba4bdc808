#pragma once
// The developer's node viewer over the running promotion system: a box per
// simulated offer with a row per trigger, coloured by the offer's state, the
// links between announcing and listening triggers, and a panel that moves the
// promotion clock by hand between two dates, posts any known event and
// resets the system. It is placed in a test scene by hand.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "promotions/engine/SimulationSystem.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class InputField;
class Slider;
class Text;
}  // namespace engine::ui

namespace Quillon::PromoSystem {

class DebugNodeView : public engine::MonoBehaviour {
 public:
  static constexpr int64_t kEarliestDate = -62135596800;  // 0001-01-01 00:00 UTC
  static constexpr float kPanelHeight = 100.0f;

  // ---- scene data ----
  // Offer configuration files to simulate.
  std::vector<std::string> offerConfigs;
  engine::Ref<engine::Transform> canvasContent;
  engine::Ref<engine::GameObject> nodeTemplate, linkTemplate;
  engine::Ref<engine::ui::InputField> startDateField, endDateField, currentDateField;
  engine::Ref<engine::ui::Slider> clockSlider;
  engine::Ref<engine::ui::Text> selectedEventLabel;

  // ---- state ----
  SimulationSystem simulation;
  int64_t startTimestamp = 0;
  int64_t endTimestamp = 0;
  int64_t currentTimestamp = 0;
  int32_t selectedEvent = 0;
  engine::Vector2 offset{0, 0};

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  void OnResetClick();
  void OnPostClick();
  // The drop-down of known events, one step at a time.
  void OnNextEventClick();
  void OnClockMoved(float value);
  // Moves the canvas and everything drawn on it.
  void Pan(engine::Vector2 delta);

  // Local date text of a Unix time, and back; unreadable text gives the earliest date.
  static std::string DateText(int64_t unixSeconds);
  static int64_t ReadDate(const std::string& text);
  // The box colour of a node style.
  static engine::Color StyleColour(const std::string& style);

  const std::vector<engine::Ref<engine::GameObject>>& NodeBoxes() const { return nodeBoxes_; }

 private:
  void SetUpSimulation();
  void BuildBoxes();
  void DrawBoxes();
  void ShowDates();
  // Selects and drags a node or a link below the panel; a drag also pans the canvas.
  void HandleTouch();

  std::vector<engine::Ref<engine::GameObject>> nodeBoxes_, linkBoxes_;
};

}  // namespace Quillon::PromoSystem
