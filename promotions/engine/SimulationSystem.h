#pragma once
// The model behind the developer's node viewer: one node per simulated offer
// configuration with a row per trigger, and a link wherever a trigger
// publishes, on activation, an event that another offer's event trigger
// listens for. It drives the running promotion system; it is no part of the
// player's game.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "promotions/engine/Trigger.h"

namespace Quillon::PromoSystem {

class OfferConfig;
class PromoSystem;

// Something on the canvas that can be dragged.
class Drawable {
 public:
  virtual ~Drawable() = default;
  void AddOffset(engine::Vector2 offset) {
    rect.x += offset.x;
    rect.y += offset.y;
  }
  bool OverlapsPosition(engine::Vector2 position) const { return rect.Contains(position); }
  engine::Rect rect;
};

class SimulationNode : public Drawable {
 public:
  static constexpr float leftMargin = 5, rightMargin = 5, topMargin = 30, botMargin = 5, triggerHeight = 30;

  std::shared_ptr<OfferConfig> offerRef;
  std::vector<const TriggerConfig*> TriggerConfigs;
  std::vector<const Trigger*> Triggers;
  bool IsSelected = false;
  std::string nodeStyle = "flow node 0";

  // Takes the running offer's triggers and state; the style follows the state.
  void Update(const PromoSystem* system);
  // The text of trigger row `index`: its event count and activations, or its next time.
  std::string RowText(size_t index) const;
  // Where a link meets the row of `trigger`: 5 inside the right edge for the
  // trigger that publishes, the left edge for the one that listens, at the
  // row's middle. None, logged, for a trigger the node does not hold.
  std::optional<engine::Vector2> GetTriggerConnectionPoint(const TriggerConfig* trigger, bool publisher) const;
  float Height() const { return triggerHeight * static_cast<float>(TriggerConfigs.size()) + 35.0f; }
};

class SimulationLink : public Drawable {
 public:
  static constexpr float leftMargin = 3, rightMargin = 3, topMargin = 10, botMargin = 3, eventNameHeight = 20;

  const SimulationNode* StartNode = nullptr;
  const TriggerConfig* StartTrigger = nullptr;
  const SimulationNode* EndNode = nullptr;
  const TriggerConfig* EndTrigger = nullptr;
  std::vector<TriggerEventInfo> MatchedEvents;
  // Where the link meets its two rows, as last drawn.
  std::optional<engine::Vector2> StartPoint, EndPoint;
  float Height() const { return eventNameHeight * static_cast<float>(MatchedEvents.size()) + 13.0f; }
};

class SimulationSystem {
 public:
  PromoSystem* promoSystem = nullptr;
  std::vector<std::string> KnownEvents;
  std::vector<std::shared_ptr<OfferConfig>> offers;
  std::vector<std::unique_ptr<SimulationNode>> nodes;
  std::vector<SimulationLink> linkedTriggers;
  SimulationNode* selectedNode = nullptr;
  Drawable* draggingDrawable = nullptr;

  // Loads the offers the system does not hold yet (a running system keeps its
  // own, and a reset one keeps them too) and gives each offer a node.
  void Initialize(PromoSystem* system);
  // Rebuilds every node's trigger list, the links and the known events.
  void Refresh();
  void UpdateNodes();
  // Each link's meeting points with its rows.
  void UpdateLinks();
};

}  // namespace Quillon::PromoSystem
