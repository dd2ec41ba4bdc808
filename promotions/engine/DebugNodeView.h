#pragma once
// The developer's node viewer over the running promotion system: a box per
// simulated offer with a row per trigger, coloured by the offer's state and
// explained by a legend, the links between announcing and listening triggers,
// and a panel that moves the promotion clock by hand between two dates, posts
// any known event chosen from a drop-down and resets the system. It is placed
// in a test scene by hand, or opened over the live engine's offers from the
// developer page.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "promotions/engine/SimulationSystem.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class InputField;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace Quillon::PromoSystem {

// A drop-down list's state: the button shows the chosen item and opens the
// list, choosing an item closes it, and so does a release of the pointer
// anywhere else. At most one list is open at a time.
class GUIPopup {
 public:
  ~GUIPopup();
  // The button was pressed: opens the list, or closes it when open.
  void Press();
  void Choose(int32_t index);
  void Close();
  int32_t GetSelectedItemIndex() const { return selectedItemIndex; }
  // The list open now, if any.
  static GUIPopup* Current() { return current; }

  int32_t selectedItemIndex = 0;
  bool isVisible = false;
  bool isClicked = false;

 private:
  static inline GUIPopup* current = nullptr;
};

class DebugNodeView : public engine::MonoBehaviour {
 public:
  static constexpr int64_t kEarliestDate = -62135596800;  // 0001-01-01 00:00 UTC
  static constexpr float horizontalPadding = 10, verticalPadding = 10;
  static constexpr float panelHeight = 100;
  // The legend of the node colours: a box per state, in the style of its nodes.
  struct LegendEntry {
    const char* label;
    const char* style;
  };
  static constexpr LegendEntry kLegend[] = {{"NotStarted", "flow node 0"},        {"WaitStartTrigger", "flow node 4"},
                                            {"Active", "flow node 2"},            {"WaitWakeUpTrigger", "flow node 5"},
                                            {"Killed", "flow node 6"},            {"Interrupted", "flow node 1"}};
  static constexpr engine::Rect info1{20, 120, 110, 22}, info2{20, 144, 110, 22}, info3{20, 168, 110, 22},
      info4{20, 192, 110, 22}, info5{20, 216, 110, 22}, info6{20, 240, 110, 22};

  // ---- scene data ----
  // Offer configuration files to simulate; none: the offers a caller set.
  std::vector<std::string> offerConfigs;
  engine::Ref<engine::Transform> canvasContent;
  engine::Ref<engine::GameObject> nodeTemplate, linkTemplate, legendTemplate, eventItemTemplate;
  engine::Ref<engine::ui::RectTransform> panel;
  engine::Ref<engine::ui::InputField> startDateField, endDateField, currentDateField;
  engine::Ref<engine::ui::Slider> clockSlider;
  engine::Ref<engine::ui::Button> resetButton, eventButton, postButton;
  engine::Ref<engine::ui::Text> selectedEventLabel;

  // ---- state ----
  SimulationSystem simulation;
  int64_t startTimestamp = 0;
  int64_t endTimestamp = 0;
  int64_t currentTimestamp = 0;
  int32_t selectedEvent = 0;
  GUIPopup popup;
  engine::Vector2 offset{0, 0};
  // The layout, in the view's space (running down from its top left).
  float windowWidth = 0, windowHeight = 0;
  engine::Rect windowRect, panelRect, f1Rect, f2Rect, f3Rect, secRect1, secRect2, secRect3, secRect4;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // The window, the panel and its controls laid out over the view's size.
  void UpdateWindowSize();
  void OnResetClick();
  void OnPostClick();
  // The drop-down of known events.
  void OnEventDropDownClick();
  void OnEventChosen(int32_t index);
  void OnClockMoved(float value);
  // Moves the canvas and everything drawn on it.
  void Pan(engine::Vector2 delta);

  // Local date text of a Unix time, and back; unreadable text gives the earliest date.
  static std::string DateText(int64_t unixSeconds);
  static int64_t ReadDate(const std::string& text);
  // The box colour of a node style.
  static engine::Color StyleColour(const std::string& style);

  const std::vector<engine::Ref<engine::GameObject>>& NodeBoxes() const { return nodeBoxes_; }
  const std::vector<engine::Ref<engine::GameObject>>& LegendBoxes() const { return legendBoxes_; }
  const std::vector<engine::Ref<engine::GameObject>>& EventItems() const { return eventItems_; }

 private:
  void SetUpSimulation();
  void BuildBoxes();
  void BuildLegend();
  void DrawBoxes();
  void ShowDates();
  void ShowEventList();
  // Selects and drags a node or a link below the panel; a drag also pans the canvas.
  void HandleTouch();
  // A screen point in the view's space, running down from its top left.
  engine::Vector2 ViewPoint(engine::Vector2 screenPoint) const;

  std::vector<engine::Ref<engine::GameObject>> nodeBoxes_, linkBoxes_, legendBoxes_, eventItems_;
};

}  // namespace Quillon::PromoSystem
