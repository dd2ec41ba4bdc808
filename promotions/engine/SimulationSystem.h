#pragma once
// The model behind the developer's node viewer: one node per simulated offer
// configuration with a row per trigger, and a link wherever a trigger
// publishes, on activation, an event that another offer's event trigger
// listens for. It drives the running promotion system; it is no part of the
// player's game.

#include <memory>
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

  // Loads the offers into the system and gives each a node.
  void Initialize(PromoSystem* system);
  // Rebuilds every node's trigger list, the links and the known events.
  void Refresh();
  void UpdateNodes();
};

}  // namespace Quillon::PromoSystem
