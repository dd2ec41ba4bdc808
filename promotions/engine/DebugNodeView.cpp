#include "promotions/engine/DebugNodeView.h"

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
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(DebugNodeView, engine::Behaviour);

namespace {

constexpr int64_t kTwoMonths = 61 * 24 * 3600;

void Place(engine::GameObject* box, const engine::Rect& rect, engine::Vector2 offset) {
  if (auto* where = dynamic_cast<engine::ui::RectTransform*>(box->transform())) {
    where->SetAnchoredPosition({rect.x + offset.x, -(rect.y + offset.y)});
    where->SetSizeDelta({rect.width, rect.height});
  }
}

}  // namespace

void DebugNodeView::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("offerConfigs", offerConfigs);
  v.Field("canvasContent", canvasContent);
  v.Field("nodeTemplate", nodeTemplate);
  v.Field("linkTemplate", linkTemplate);
  v.Field("startDateField", startDateField);
  v.Field("endDateField", endDateField);
  v.Field("currentDateField", currentDateField);
  v.Field("clockSlider", clockSlider);
  v.Field("selectedEventLabel", selectedEventLabel);
  v.Field("startTimestamp", startTimestamp);
  v.Field("endTimestamp", endTimestamp);
}

const engine::MessageTable& DebugNodeView::Messages() const {
  using V = DebugNodeView;
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnResetClick", &V::OnResetClick), engine::Message("OnPostClick", &V::OnPostClick),
       engine::Message("OnNextEventClick", &V::OnNextEventClick)});
  return table;
}

std::string DebugNodeView::DateText(int64_t unixSeconds) {
  return Quillon::Core::UnixTimeHelper::ToDateTime(static_cast<double>(unixSeconds), platform::DateTimeKind::Local).ToString();
}

int64_t DebugNodeView::ReadDate(const std::string& text) {
  const std::optional<platform::DateTime> date = platform::DateTime::TryParse(text, platform::DateTimeStyles::AssumeLocal);
  if (!date) return kEarliestDate;
  return static_cast<int64_t>(std::llround(Quillon::Core::UnixTimeHelper::ToUnixTimestamp(*date)));
}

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

void DebugNodeView::Start() {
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
    slider->onValueChanged.AddListener([self](float value) {
      if (DebugNodeView* view = self.get()) view->OnClockMoved(value);
    });
  }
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
      view->ShowDates();
    });
  };
  dateField(startDateField, &startTimestamp);
  dateField(endDateField, &endTimestamp);
  dateField(currentDateField, &currentTimestamp);
  SetUpSimulation();
  ShowDates();
}

void DebugNodeView::SetUpSimulation() {
  simulation.Initialize(PromoSystem::Instance());
  simulation.Refresh();
  BuildBoxes();
}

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

void DebugNodeView::DrawBoxes() {
  simulation.UpdateNodes();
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

void DebugNodeView::ShowDates() {
  if (startDateField) startDateField->SetTextWithoutNotify(DateText(startTimestamp));
  if (endDateField) endDateField->SetTextWithoutNotify(DateText(endTimestamp));
  if (currentDateField) currentDateField->SetTextWithoutNotify(DateText(currentTimestamp));
  const std::vector<std::string>& events = simulation.KnownEvents;
  if (selectedEventLabel)
    selectedEventLabel->SetText(selectedEvent < static_cast<int32_t>(events.size()) ? events[static_cast<size_t>(selectedEvent)]
                                                                                    : std::string());
}

void DebugNodeView::Update() {
  // Only forward: a clock moved back leaves the offers where they are.
  if (PromoSystem* system = PromoSystem::Instance()) system->SetCurrentTimestamp(currentTimestamp, false);
  HandleTouch();
  DrawBoxes();
}

void DebugNodeView::HandleTouch() {
  if (engine::Input::touchCount() < 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  // Canvas space runs down from the top of the screen.
  const engine::Vector2 at{touch.position.x, static_cast<float>(engine::Screen::height()) - touch.position.y};
  if (at.y <= kPanelHeight) return;
  const engine::Vector2 moved{touch.deltaPosition.x, -touch.deltaPosition.y};
  if (touch.phase == engine::TouchPhase::Began) {
    if (simulation.selectedNode != nullptr) simulation.selectedNode->IsSelected = false;
    simulation.selectedNode = nullptr;
    simulation.draggingDrawable = nullptr;
    const engine::Vector2 point = at - offset;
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
  } else if (touch.phase == engine::TouchPhase::Moved) {
    if (simulation.draggingDrawable != nullptr) simulation.draggingDrawable->AddOffset(moved);
    Pan(moved);
  } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
    simulation.draggingDrawable = nullptr;
  }
}

void DebugNodeView::OnClockMoved(float value) {
  // The slider's float moves in steps of 128 s at present-day times.
  currentTimestamp = static_cast<int64_t>(value);
  ShowDates();
}

void DebugNodeView::OnResetClick() {
  currentTimestamp = startTimestamp;
  if (engine::ui::Slider* slider = clockSlider.get()) slider->SetValueWithoutNotify(static_cast<float>(currentTimestamp));
  if (PromoSystem* system = PromoSystem::Instance()) system->Reset();
  SetUpSimulation();
  ShowDates();
}

void DebugNodeView::OnPostClick() {
  const std::vector<std::string>& events = simulation.KnownEvents;
  if (selectedEvent < 0 || selectedEvent >= static_cast<int32_t>(events.size())) return;
  PromoEventDispatcher::PublishPromoEvent(events[static_cast<size_t>(selectedEvent)]);
}

void DebugNodeView::OnNextEventClick() {
  const auto count = static_cast<int32_t>(simulation.KnownEvents.size());
  selectedEvent = count > 0 ? (selectedEvent + 1) % count : 0;
  ShowDates();
}

void DebugNodeView::Pan(engine::Vector2 delta) { offset = offset + delta; }

}  // namespace Quillon::PromoSystem
