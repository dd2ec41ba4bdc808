/*
 * Builds and updates a graph of offers, whose nodes hold trigger rows and whose links join a
 * publishing trigger to a listening one. Initialize loads the offers and creates nodes, Refresh
 * derives rows, links and event names from the configurations, and the two update methods then
 * bring in the running offers' state and the links' end points. Links hold plain pointers to nodes
 * and trigger configurations, so both must outlive them; after a change to either, Refresh has to
 * rebuild the links.
 */
#include "promotions/engine/SimulationSystem.h"

#include <algorithm>

#include "engine/Debug.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/Trigger.h"
#include "promotions/engine/TriggerConfig.h"
#include "promotions/engine/TriggerOnEvent.h"

namespace Quillon::PromoSystem {

namespace {

const char* StyleOf(OfferState state) {
  switch (state) {
    case OfferState::NotStarted: return "flow node 0";
    case OfferState::WaitStartTrigger: return "flow node 4";
    case OfferState::Active: return "flow node 2";
    case OfferState::WaitWakeUpTrigger: return "flow node 5";
    case OfferState::Killed: return "flow node 6";
  }
  return "flow node 1";
}

// Collects the set triggers in a fixed order, which is also the row order in a node. Unset ones
// take no row: with only a start and a kill trigger, kill is row 1. The pointers are borrowed from
// the configuration, which must stay alive.
std::vector<const TriggerConfig*> TriggerConfigsOf(const OfferConfig& config) {
  std::vector<const TriggerConfig*> out;
  for (const std::shared_ptr<TriggerConfig>& trigger :
       {config.startTriggerConfig, config.badgeEndTriggerConfig, config.wakeUpTriggerConfig, config.interruptTriggerConfig,
        config.resumeTriggerConfig, config.popupTriggerConfig, config.resetTriggerConfig, config.killTriggerConfig})
    if (trigger) out.push_back(trigger.get());
  return out;
}

std::vector<const Trigger*> TriggersOf(const Offer& offer) {
  std::vector<const Trigger*> out;
  for (const Trigger* trigger : {offer.StartTrigger.get(), offer.BadgeEndTrigger.get(), offer.WakeUpTrigger.get(),
                                 offer.InterruptTrigger.get(), offer.ResumeTrigger.get(), offer.PopupTrigger.get(),
                                 offer.ResetTrigger.get(), offer.KillTrigger.get()})
    if (trigger != nullptr) out.push_back(trigger);
  return out;
}

}  // namespace

void SimulationNode::Update(const PromoSystem* system) {
  const Offer* offer = system != nullptr && offerRef ? system->GetOffer(offerRef->OfferName()) : nullptr;
  if (offer == nullptr) {
    nodeStyle = "flow node 1";
  } else {
    // Refresh empties Triggers, so the sizes differ on the next update and the running triggers
    // are fetched again.
    if (Triggers.size() != TriggerConfigs.size()) Triggers = TriggersOf(*offer);
    // An interrupted promotion looks the same as a missing offer, whatever state the offer is in.
    nodeStyle = offer->InterruptPromotion ? "flow node 1" : StyleOf(offer->State());
  }
  if (IsSelected) nodeStyle += " on";
}

std::string SimulationNode::RowText(size_t index) const {
  if (index >= TriggerConfigs.size()) return {};
  const TriggerConfig* config = TriggerConfigs[index];
  // Matched by configuration rather than by position, so a row finds its own running trigger even
  // if the two lists differ; with none running, the row is just the name.
  const auto found = std::find_if(Triggers.begin(), Triggers.end(),
                                  [config](const Trigger* trigger) { return trigger->Config() == config; });
  std::string text = config->TriggerName;
  if (found == Triggers.end()) return text;
  if (const auto* onEvent = dynamic_cast<const TriggerOnEvent*>(*found))
    return text + " (evtCount: " + std::to_string(onEvent->Count) + " | activations: " +
           std::to_string(onEvent->NumActivations) + " )";
  return text + " (time: " + std::to_string((*found)->TimeOfNextActivation()) + " )";
}

std::optional<engine::Vector2> SimulationNode::GetTriggerConnectionPoint(const TriggerConfig* trigger, bool publisher) const {
  const auto found = std::find(TriggerConfigs.begin(), TriggerConfigs.end(), trigger);
  if (found == TriggerConfigs.end()) {
    engine::Debug::LogError("Trigger not found");
    return std::nullopt;
  }
  // Row 0 of a node at y 200 has its middle at 200 + 30 + 0 + 15 = 245, and row 1 at 275.
  const auto row = static_cast<float>(found - TriggerConfigs.begin());
  const float x = publisher ? rect.xMax() - rightMargin : rect.x + leftMargin;
  return engine::Vector2{x, rect.y + topMargin + triggerHeight * row + triggerHeight * 0.5f};
}

void SimulationSystem::Initialize(PromoSystem* system) {
  promoSystem = system;
  if (promoSystem != nullptr) {
    // Loading a held configuration again would add a second offer of the same name.
    std::vector<std::shared_ptr<OfferConfig>> fresh;
    for (const std::shared_ptr<OfferConfig>& config : offers)
      if (config && promoSystem->GetOffer(config->OfferName()) == nullptr &&
          std::find(fresh.begin(), fresh.end(), config) == fresh.end())
        fresh.push_back(config);
    if (!fresh.empty()) promoSystem->LoadStateWithConfiguration(fresh);
  }
  // Nodes already made are kept, with their position and selection, so calling this again adds
  // only what is new. It runs without a system too.
  for (const std::shared_ptr<OfferConfig>& config : offers) {
    const bool has = std::any_of(nodes.begin(), nodes.end(), [&](const auto& node) { return node->offerRef == config; });
    if (has || !config) continue;
    auto node = std::make_unique<SimulationNode>();
    node->offerRef = config;
    node->rect = {500, 500, 200, 100};
    nodes.push_back(std::move(node));
  }
}

void SimulationSystem::Refresh() {
  for (const auto& node : nodes) {
    node->TriggerConfigs = TriggerConfigsOf(*node->offerRef);
    node->Triggers.clear();
  }
  linkedTriggers.clear();
  // A node is also paired with itself, so an offer can link to its own trigger. One pair of
  // triggers gives one link holding all shared events: publishing A and B to a listener for B and
  // C yields a link with just B.
  for (const auto& from : nodes) {
    for (const auto& to : nodes) {
      for (const TriggerConfig* publisher : from->TriggerConfigs) {
        for (const TriggerConfig* listener : to->TriggerConfigs) {
          const auto* onEvent = dynamic_cast<const TriggerOnEventConfig*>(listener);
          if (onEvent == nullptr) continue;
          SimulationLink link;
          for (const std::string& published : publisher->OnActivateEvents)
            for (const std::string& heard : onEvent->activationEventConfig.EventsNames)
              if (published == heard) link.MatchedEvents.push_back({published, false});
          if (link.MatchedEvents.empty()) continue;
          link.StartNode = from.get();
          link.StartTrigger = publisher;
          link.EndNode = to.get();
          link.EndTrigger = listener;
          // Halfway between the two nodes' positions: nodes at (100, 200) and (400, 300) put the
          // link at (250, 250).
          const engine::Vector2 middle = (from->rect.position() + to->rect.position()) * 0.5f;
          link.rect = {middle.x, middle.y, 100, 50};
          linkedTriggers.push_back(std::move(link));
        }
      }
    }
  }
  KnownEvents.clear();
  // Keeps each name once, in the order first met.
  auto know = [this](const std::string& name) {
    if (std::find(KnownEvents.begin(), KnownEvents.end(), name) == KnownEvents.end()) KnownEvents.push_back(name);
  };
  for (const auto& node : nodes) {
    for (const TriggerConfig* trigger : node->TriggerConfigs) {
      for (const std::string& name : trigger->OnActivateEvents) know(name);
      if (const auto* onEvent = dynamic_cast<const TriggerOnEventConfig*>(trigger))
        for (const std::string& name : onEvent->activationEventConfig.EventsNames) know(name);
    }
  }
}

void SimulationSystem::UpdateNodes() {
  for (const auto& node : nodes) node->Update(promoSystem);
}

void SimulationSystem::UpdateLinks() {
  for (SimulationLink& link : linkedTriggers) {
    link.StartPoint = link.StartNode->GetTriggerConnectionPoint(link.StartTrigger, true);
    link.EndPoint = link.EndNode->GetTriggerConnectionPoint(link.EndTrigger, false);
  }
}

}  // namespace Quillon::PromoSystem
