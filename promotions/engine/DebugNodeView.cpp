/*
 * Draws simulated offers as coloured boxes and lets the promotion clock be moved by hand. Start
 * fills the simulation and hooks up the slider and date fields, then SetUpSimulation builds a box
 * per node and link. Update carries the state on in a fixed order: clock to the PromoSystem,
 * touch, drawing. Boxes are matched to simulation entries by index, so they have to be rebuilt
 * whenever the simulation is refreshed. Rects run down from the view's top left while the UI's y
 * axis runs up, hence the negated y where they are applied.
 */
#include "promotions/engine/DebugNodeView.h"

#include <algorithm>
#include <cmath>

#include "core/UnixTimeHelper.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(DebugNodeView, engine::Behaviour);

namespace {

// 61 days, or 5,270,400 seconds, added to the present and not to the start when no end date is
// set.
constexpr int64_t kTwoMonths = 61 * 24 * 3600;

// Leaves anchors and pivot as the template has them, so a template has to be anchored and pivoted
// at its parent's top left for the rect to land there. A rect at {300, 400} with an offset of {40,
// 20} goes to {340, -420}.
void Place(engine::GameObject* box, const engine::Rect& rect, engine::Vector2 offset) {
  if (auto* where = dynamic_cast<engine::ui::RectTransform*>(box->transform())) {
    where->SetAnchoredPosition({rect.x + offset.x, -(rect.y + offset.y)});
    where->SetSizeDelta({rect.width, rect.height});
  }
}

// Pins anchors and pivot to the parent's top left, so the position is a distance from that corner
// and the size delta is the size itself. Both rects are in view space: a control at {165, 15} in a
// panel at {10, 10} goes to {155, -5}.
void PlaceAt(engine::ui::RectTransform* where, const engine::Rect& rect, const engine::Rect& parent) {
  if (where == nullptr) return;
  where->SetAnchorMin({0, 1});
  where->SetAnchorMax({0, 1});
  where->SetPivot({0, 1});
  where->SetAnchoredPosition({rect.x - parent.x, -(rect.y - parent.y)});
  where->SetSizeDelta({rect.width, rect.height});
}

// Gives null for an unset control, which PlaceAt skips, so a scene may leave controls out.
template <class T>
engine::ui::RectTransform* FrameOf(const engine::Ref<T>& control) {
  return control ? dynamic_cast<engine::ui::RectTransform*>(control->transform()) : nullptr;
}

}  // namespace

// current is a plain pointer shared by all popups; one destroyed while open has to take itself
// out, or the next Press elsewhere would call Close on a dead object.
GUIPopup::~GUIPopup() {
  if (current == this) current = nullptr;
}

void GUIPopup::Press() {
  if (isVisible) {
    Close();
    return;
  }
  if (current != nullptr && current != this) current->Close();
  isVisible = true;
  isClicked = true;
  current = this;
}

// Close leaves selectedItemIndex alone, so the choice outlasts the list. The index isn't checked
// here; ShowDates and OnPostClick hold it against KnownEvents.
void GUIPopup::Choose(int32_t index) {
  selectedItemIndex = index;
  Close();
}

void GUIPopup::Close() {
  isVisible = false;
  isClicked = false;
  if (current == this) current = nullptr;
}

// currentTimestamp isn't among these, since Start sets it from startTimestamp. A start or end of 0
// counts as unset there.
void DebugNodeView::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("offerConfigs", offerConfigs);
  v.Field("canvasContent", canvasContent);
  v.Field("nodeTemplate", nodeTemplate);
  v.Field("linkTemplate", linkTemplate);
  v.Field("legendTemplate", legendTemplate);
  v.Field("eventItemTemplate", eventItemTemplate);
  v.Field("panel", panel);
  v.Field("startDateField", startDateField);
  v.Field("endDateField", endDateField);
  v.Field("currentDateField", currentDateField);
  v.Field("clockSlider", clockSlider);
  v.Field("resetButton", resetButton);
  v.Field("eventButton", eventButton);
  v.Field("postButton", postButton);
  v.Field("selectedEventLabel", selectedEventLabel);
  v.Field("startTimestamp", startTimestamp);
  v.Field("endTimestamp", endTimestamp);
}

// Slider moves, date edits and list choices aren't in the table; Start and ShowEventList attach
// those as listeners in code.
const engine::MessageTable& DebugNodeView::Messages() const {
  using V = DebugNodeView;
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnResetClick", &V::OnResetClick), engine::Message("OnPostClick", &V::OnPostClick),
       engine::Message("OnEventDropDownClick", &V::OnEventDropDownClick)});
  return table;
}

// Has to use the same local time that ReadDate assumes, or a date would shift by the zone's offset
// when shown and read back.
std::string DebugNodeView::DateText(int64_t unixSeconds) {
  return Quillon::Core::UnixTimeHelper::ToDateTime(static_cast<double>(unixSeconds), platform::DateTimeKind::Local).ToString();
}

int64_t DebugNodeView::ReadDate(const std::string& text) {
  const std::optional<platform::DateTime> date = platform::DateTime::TryParse(text, platform::DateTimeStyles::AssumeLocal);
  if (!date) return kEarliestDate;
  // Rounds instead of truncating, so a double just under a whole second, such as
  // 1735689599.999999, still gives 1735689600.
  return static_cast<int64_t>(std::llround(Quillon::Core::UnixTimeHelper::ToUnixTimestamp(*date)));
}

// Strips a trailing " on", looks up the base style and lightens the result. "flow node 2 on" gives
// {0.45, 0.9, 0.5}; for "flow node 4 on" red and green would pass 1 and are capped, giving {1, 1,
// 0.4}. "flow node 0" and unknown styles keep the grey.
engine::Color DebugNodeView::StyleColour(const std::string& style) {
  const bool on = style.size() > 3 && style.compare(style.size() - 3, 3, " on") == 0;
  const std::string base = on ? style.substr(0, style.size() - 3) : style;
  engine::Color colour{0.5f, 0.5f, 0.5f, 1};                               // NotStarted
  if (base == "flow node 1") colour = {0.55f, 0.3f, 0.75f, 1};            // interrupted, or no offer
  if (base == "flow node 2") colour = {0.25f, 0.7f, 0.3f, 1};             // Active
  if (base == "flow node 4") colour = {0.9f, 0.8f, 0.2f, 1};              // WaitStartTrigger
  if (base == "flow node 5") colour = {0.95f, 0.55f, 0.15f, 1};           // WaitWakeUpTrigger
  if (base == "flow node 6") colour = {0.8f, 0.2f, 0.2f, 1};              // Killed
  if (on) colour = {std::min(colour.r + 0.2f, 1.0f), std::min(colour.g + 0.2f, 1.0f), std::min(colour.b + 0.2f, 1.0f), 1};
  return colour;
}

void DebugNodeView::OnEnable() { UpdateWindowSize(); }

void DebugNodeView::UpdateWindowSize() {
  // The view covers the screen; its size is the screen's in the canvas's units.
  const auto* own = dynamic_cast<engine::ui::RectTransform*>(transform());
  const engine::Rect screen = own != nullptr ? own->rect() : engine::Rect{};
  windowWidth = screen.width - 2 * horizontalPadding;
  windowHeight = screen.height - 2 * verticalPadding;
  windowRect = {horizontalPadding, verticalPadding, windowWidth, windowHeight};
  panelRect = {horizontalPadding, verticalPadding, windowWidth, panelHeight};
  const engine::Rect row{panelRect.x + 5, panelRect.y + 5, panelRect.width - 10, 20};
  f1Rect = {row.x, row.y, 145, row.height};
  // Takes what the two end columns leave. In a view 1020 wide the row is 990, so this is 685 wide
  // and spans 165 to 850, where f3Rect begins.
  f2Rect = {row.x + 150, row.y, row.width - 300 - 5, row.height};
  f3Rect = {f2Rect.xMax(), row.y, 150, row.height};
  const float quarter = row.width / 4;
  const float y = row.y + 25;
  // Four equal columns, the first three 5 short to leave a gap. With a row of 990 a quarter is
  // 247.5, so they start at 15, 262.5, 510 and 757.5, and the last ends at the row's edge, 1005.
  secRect1 = {row.x, y, quarter - 5, row.height};
  secRect2 = {row.x + quarter, y, quarter - 5, row.height};
  secRect3 = {row.x + 2 * quarter, y, quarter - 5, row.height};
  secRect4 = {row.x + 3 * quarter, y, quarter, row.height};
  const engine::Rect view{0, 0, screen.width, screen.height};
  PlaceAt(panel.get(), panelRect, view);
  PlaceAt(FrameOf(startDateField), f1Rect, panelRect);
  PlaceAt(FrameOf(clockSlider), f2Rect, panelRect);
  PlaceAt(FrameOf(endDateField), f3Rect, panelRect);
  PlaceAt(FrameOf(currentDateField), secRect1, panelRect);
  PlaceAt(FrameOf(resetButton), secRect2, panelRect);
  PlaceAt(FrameOf(eventButton), secRect3, panelRect);
  PlaceAt(FrameOf(postButton), secRect4, panelRect);
  // The list hangs from secRect3, which may just have moved, so an open list is rebuilt in its new
  // place.
  if (popup.isVisible) ShowEventList();
}

void DebugNodeView::Start() {
  UpdateWindowSize();
  BuildLegend();
  // The present as the promotion clock reads it.
  const int64_t now = PromoEventDispatcher::Now();
  if (startTimestamp == 0) startTimestamp = now;
  currentTimestamp = startTimestamp;
  if (endTimestamp == 0) endTimestamp = now + kTwoMonths;
  // Files named in the scene replace whatever a caller set.
  if (!offerConfigs.empty()) simulation.offers.clear();
  for (const std::string& path : offerConfigs) {
    if (std::shared_ptr<OfferConfig> config = OfferConfig::Load(path))
      simulation.offers.push_back(config);
    else
      engine::Debug::LogWarning("DebugNodeView: no offer configuration " + path);
  }
  if (engine::ui::Slider* slider = clockSlider.get()) {
    slider->SetMinValue(static_cast<float>(startTimestamp));
    slider->SetMaxValue(static_cast<float>(endTimestamp));
    slider->SetValueWithoutNotify(static_cast<float>(currentTimestamp));
    engine::Ref<DebugNodeView> self(this);
    // Holds the view by Ref and not by this, so a move that arrives after the view is gone does
    // nothing.
    slider->onValueChanged.AddListener([self](float value) {
      if (DebugNodeView* view = self.get()) view->OnClockMoved(value);
    });
  }
  // target points into this view, so the listener may write through it only after the Ref has
  // shown the view to be alive. The slider's range is set again after any edit, which changes
  // nothing when only the current date was edited.
  auto dateField = [this](const engine::Ref<engine::ui::InputField>& field, int64_t* target) {
    if (!field) return;
    engine::Ref<DebugNodeView> self(this);
    field->onEndEdit.AddListener([self, target](std::string text) {
      DebugNodeView* view = self.get();
      if (view == nullptr) return;
      *target = ReadDate(text);
      if (engine::ui::Slider* slider = view->clockSlider.get()) {
        slider->SetMinValue(static_cast<float>(view->startTimestamp));
        slider->SetMaxValue(static_cast<float>(view->endTimestamp));
      }
      // Writes the parsed value back, so unreadable text is replaced by the earliest date.
      view->ShowDates();
    });
  };
  dateField(startDateField, &startTimestamp);
  dateField(endDateField, &endTimestamp);
  dateField(currentDateField, &currentTimestamp);
  SetUpSimulation();
  ShowDates();
}

// Runs at start and on each reset. BuildBoxes comes last because it makes one box per node and
// link as they stand after the refresh.
void DebugNodeView::SetUpSimulation() {
  simulation.Initialize(PromoSystem::Instance());
  simulation.Refresh();
  BuildBoxes();
}

// Replaces all boxes so that nodeBoxes_[i] stands for simulation.nodes[i] and linkBoxes_[i] for
// linkedTriggers[i]. Position, colour and text come later, from DrawBoxes. Without its template a
// list stays empty and those entries aren't drawn.
void DebugNodeView::BuildBoxes() {
  for (auto& box : nodeBoxes_)
    if (box) engine::Destroy(box.get());
  for (auto& box : linkBoxes_)
    if (box) engine::Destroy(box.get());
  nodeBoxes_.clear();
  linkBoxes_.clear();
  engine::GameObject* parent = canvasContent ? canvasContent->gameObject() : gameObject();
  if (nodeTemplate)
    for (size_t i = 0; i < simulation.nodes.size(); ++i) {
      engine::GameObject* box = engine::Instantiate(*nodeTemplate.get(), parent);
      box->SetName("Node_" + simulation.nodes[i]->offerRef->OfferName());
      box->SetActive(true);
      nodeBoxes_.emplace_back(box);
    }
  if (linkTemplate)
    for (size_t i = 0; i < simulation.linkedTriggers.size(); ++i) {
      engine::GameObject* box = engine::Instantiate(*linkTemplate.get(), parent);
      box->SetActive(true);
      linkBoxes_.emplace_back(box);
    }
}

// Built once; a later call finds legendBoxes_ filled and returns. rects runs parallel to kLegend,
// so a new legend entry also needs a rect at the same index.
void DebugNodeView::BuildLegend() {
  if (!legendTemplate || !legendBoxes_.empty()) return;
  const engine::Rect* rects[] = {&info1, &info2, &info3, &info4, &info5, &info6};
  for (size_t i = 0; i < std::size(kLegend); ++i) {
    engine::GameObject* box = engine::Instantiate(*legendTemplate.get(), gameObject());
    box->SetName(std::string("Legend_") + kLegend[i].label);
    box->SetActive(true);
    // With no pan offset, and the view as parent, the legend stays put while the node boxes move.
    Place(box, *rects[i], {0, 0});
    if (auto* image = box->GetComponent<engine::ui::Image>()) image->SetColor(StyleColour(kLegend[i].style));
    if (auto* label = box->GetComponentInChildren<engine::ui::Text>()) label->SetText(kLegend[i].label);
    legendBoxes_.emplace_back(box);
  }
}

// The updates come first so that styles and matched events are current when read below. Each loop
// stops at the shorter of its two lists, and a box that is already gone is skipped.
void DebugNodeView::DrawBoxes() {
  simulation.UpdateNodes();
  simulation.UpdateLinks();
  for (size_t i = 0; i < nodeBoxes_.size() && i < simulation.nodes.size(); ++i) {
    engine::GameObject* box = nodeBoxes_[i].get();
    SimulationNode& node = *simulation.nodes[i];
    if (box == nullptr) continue;
    node.rect.height = node.Height();
    Place(box, node.rect, offset);
    if (auto* image = box->GetComponent<engine::ui::Image>()) image->SetColor(StyleColour(node.nodeStyle));
    std::string text = node.offerRef->OfferName();
    for (size_t row = 0; row < node.TriggerConfigs.size(); ++row) text += "\n" + node.RowText(row);
    if (auto* label = box->GetComponentInChildren<engine::ui::Text>()) label->SetText(text);
  }
  for (size_t i = 0; i < linkBoxes_.size() && i < simulation.linkedTriggers.size(); ++i) {
    engine::GameObject* box = linkBoxes_[i].get();
    SimulationLink& link = simulation.linkedTriggers[i];
    if (box == nullptr) continue;
    link.rect.height = link.Height();
    Place(box, link.rect, offset);
    std::string text;
    for (const TriggerEventInfo& event : link.MatchedEvents) text += (text.empty() ? "" : "\n") + event.EventName;
    if (auto* label = box->GetComponentInChildren<engine::ui::Text>()) label->SetText(text);
  }
}

// Also copies the popup's choice to selectedEvent and the label, which is emptied when the index
// is out of range, as 0 is when no events are known. The fields are set without notifying, so text
// written by code isn't taken for an edit.
void DebugNodeView::ShowDates() {
  if (startDateField) startDateField->SetTextWithoutNotify(DateText(startTimestamp));
  if (endDateField) endDateField->SetTextWithoutNotify(DateText(endTimestamp));
  if (currentDateField) currentDateField->SetTextWithoutNotify(DateText(currentTimestamp));
  const std::vector<std::string>& events = simulation.KnownEvents;
  selectedEvent = popup.GetSelectedItemIndex();
  if (selectedEventLabel)
    selectedEventLabel->SetText(selectedEvent >= 0 && selectedEvent < static_cast<int32_t>(events.size())
                                    ? events[static_cast<size_t>(selectedEvent)]
                                    : std::string());
}

// Brings the items in line with the popup: the old ones always go, and new ones are made only
// while it is open. It has to follow each change of the popup's visibility.
void DebugNodeView::ShowEventList() {
  for (auto& item : eventItems_)
    if (item) engine::Destroy(item.get());
  eventItems_.clear();
  if (!popup.isVisible || !eventItemTemplate) return;
  // A list box under the button, one row of the button's height per event.
  const std::vector<std::string>& events = simulation.KnownEvents;
  for (size_t i = 0; i < events.size(); ++i) {
    engine::GameObject* item = engine::Instantiate(*eventItemTemplate.get(), gameObject());
    item->SetName("Event_" + events[i]);
    item->SetActive(true);
    // Row i starts i heights below the button: with secRect3 at y 40 and 20 high, rows start at
    // 60, 80 and 100. HandleTouch works out the list's area from the same figures, so the two have
    // to change together.
    const engine::Rect rect{secRect3.x, secRect3.yMax() + secRect3.height * static_cast<float>(i), secRect3.width,
                            secRect3.height};
    Place(item, rect, {0, 0});
    if (auto* label = item->GetComponentInChildren<engine::ui::Text>()) label->SetText(events[i]);
    if (auto* button = item->GetComponent<engine::ui::Button>()) {
      engine::Ref<DebugNodeView> self(this);
      const auto index = static_cast<int32_t>(i);
      button->onClick.AddListener([self, index] {
        if (DebugNodeView* view = self.get()) view->OnEventChosen(index);
      });
    }
    eventItems_.emplace_back(item);
  }
}

// The clock moves the offers first, the touch then moves rects and offset, and the drawing shows
// both in the same frame.
void DebugNodeView::Update() {
  // Only forward: a clock moved back leaves the offers where they are.
  if (PromoSystem* system = PromoSystem::Instance()) system->SetCurrentTimestamp(currentTimestamp, false);
  HandleTouch();
  DrawBoxes();
}

// The local point has y running up; taking off the rect's left edge and measuring down from its
// top gives view space. For a 1020 by 700 rect at {-510, -350}, the local point {0, 0} becomes
// {510, 350}.
engine::Vector2 DebugNodeView::ViewPoint(engine::Vector2 screenPoint) const {
  // Through the view's canvas, which may scale it; without one, the screen's own space.
  const auto* own = dynamic_cast<const engine::ui::RectTransform*>(transform());
  engine::Vector2 local;
  if (own != nullptr && own->rect().width > 0 && own->rect().height > 0 && own->ScreenPointToLocalPoint(screenPoint, local)) {
    const engine::Rect r = own->rect();
    return {local.x - r.x, r.yMax() - local.y};
  }
  return {screenPoint.x, static_cast<float>(engine::Screen::height()) - screenPoint.y};
}

void DebugNodeView::HandleTouch() {
  if (engine::Input::touchCount() < 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const engine::Vector2 at = ViewPoint(touch.position);
  const bool ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
  if (popup.isVisible) {
    // The list and its button answer their own presses; a release anywhere else closes the list.
    const engine::Rect list{secRect3.x, secRect3.yMax(), secRect3.width,
                            secRect3.height * static_cast<float>(simulation.KnownEvents.size())};
    const bool onList = list.Contains(at) || secRect3.Contains(at);
    if (ended && !onList) {
      popup.Close();
      ShowEventList();
    }
    // Keeps a touch on the list from also reaching the nodes beneath it. A touch elsewhere goes on
    // to the canvas even with the list open.
    if (onList) return;
  }
  if (at.y <= panelHeight) return;
  // Converts both ends before subtracting, so the canvas scale and the flipped y apply to the
  // movement too. A finger going 40 right and 20 down at scale 1 gives {40, 20}.
  const engine::Vector2 moved = at - ViewPoint(touch.position - touch.deltaPosition);
  if (touch.phase == engine::TouchPhase::Began) {
    if (simulation.selectedNode != nullptr) simulation.selectedNode->IsSelected = false;
    simulation.selectedNode = nullptr;
    simulation.draggingDrawable = nullptr;
    // Takes off the pan that DrawBoxes adds, as the rects are kept without it: with offset {40,
    // 20}, a touch at {390, 470} is tested at {350, 450}.
    const engine::Vector2 point = at - offset;
    // The first node hit wins, and links are tried only when no node was. A link can be dragged
    // but never becomes selectedNode.
    for (const auto& node : simulation.nodes) {
      if (!node->OverlapsPosition(point)) continue;
      node->IsSelected = true;
      simulation.selectedNode = node.get();
      simulation.draggingDrawable = node.get();
      break;
    }
    if (simulation.draggingDrawable == nullptr)
      for (SimulationLink& link : simulation.linkedTriggers)
        if (link.OverlapsPosition(point)) {
          simulation.draggingDrawable = &link;
          break;
        }
    // The canvas takes the touch: no date field keeps the keyboard.
    if (engine::ui::EventSystem* events = engine::ui::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    for (const auto& field : {startDateField, endDateField, currentDateField})
      if (field && field->isFocused()) field->DeactivateInputField();
  } else if (touch.phase == engine::TouchPhase::Moved) {
    if (simulation.draggingDrawable != nullptr) simulation.draggingDrawable->AddOffset(moved);
    Pan(moved);
  } else if (ended) {
    simulation.draggingDrawable = nullptr;
  }
}

void DebugNodeView::OnClockMoved(float value) {
  // The slider's float moves in steps of 128 s at present-day times.
  currentTimestamp = static_cast<int64_t>(value);
  ShowDates();
}

// The system is reset before the simulation is set up again, so the new nodes start from the reset
// state. The slider is set silently because its listener would write the rounded float back: a
// start of 1735689650 would become 1735689600.
void DebugNodeView::OnResetClick() {
  currentTimestamp = startTimestamp;
  if (engine::ui::Slider* slider = clockSlider.get()) slider->SetValueWithoutNotify(static_cast<float>(currentTimestamp));
  if (PromoSystem* system = PromoSystem::Instance()) system->Reset();
  SetUpSimulation();
  ShowDates();
}

void DebugNodeView::OnPostClick() {
  const std::vector<std::string>& events = simulation.KnownEvents;
  selectedEvent = popup.GetSelectedItemIndex();
  if (selectedEvent < 0 || selectedEvent >= static_cast<int32_t>(events.size())) return;
  PromoEventDispatcher::PublishPromoEvent(events[static_cast<size_t>(selectedEvent)]);
}

void DebugNodeView::OnEventDropDownClick() {
  popup.Press();
  ShowEventList();
}

void DebugNodeView::OnEventChosen(int32_t index) {
  popup.Choose(index);
  ShowEventList();
  ShowDates();
}

// Only adds up the shift; the boxes take it on when DrawBoxes next places them.
void DebugNodeView::Pan(engine::Vector2 delta) { offset = offset + delta; }

}  // namespace Quillon::PromoSystem
