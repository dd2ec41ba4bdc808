#include "app/SpecialEventPostMatchBindings.h"

#include <memory>
#include <string>

#include "ads/ReroraVideoAds.h"
#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"
#include "analytics/builders/EconomyEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/JourneyLog.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include <nlohmann/json.hpp>

#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/CustomViewManager.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "events/panels/UISpecialEventProgressPanelVip.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "net/ServerConnection.h"
#include "events/postmatch/SpecialEventExtraLifePopup.h"
#include "net/FeatureServices.h"
#include "match_ui/UIRewardPage.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

void Journey(const std::string& step) {
  if (engine::GameObject* go = engine::GameObject::Find("Journey")) {
    if (auto* journey = go->GetComponent<JourneyLog>()) journey->Record(step);
  }
}

// The extra-life popup while it is up, else null.
SpecialEventExtraLifePopup* ShownExtraLifePopup() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  SpecialEventExtraLifePopup* popup = dynamic != nullptr ? dynamic->GetElement<SpecialEventExtraLifePopup>() : nullptr;
  // A hidden popup keeps its object (only its canvas goes off): ask whether it is shown.
  return popup != nullptr && popup->IsShown() ? popup : nullptr;
}

// The event's panel on the reward page, starting from the progress before
// the match so that the step animates the change.
bool SetupSpecialEvent(UIRewardPage& page) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (!GameManager::isInSpecialEventMode || events == nullptr || !events->HasActiveEvent()) return false;
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  const bool hasPass = events->HasVipPass(active->thisEventId);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    if (hasPass) {
      background->SetVipTournamentMaterial();
    } else {
      background->SetStandardMaterial();
    }
  }
  // A knockout cup's round has its own popups, no progress bar.
  const auto original = events->ActiveEventIsKnockoutCup()
                            ? nullptr
                            : engine::Template::Load(UISpecialEventProgressPanel::TemplateForActiveEvent());
  if (page.progressPanelContainer && original != nullptr) {
    if (engine::GameObject* made = engine::Instantiate(original, page.progressPanelContainer.get())) {
      made->SetName(original->data().value("name", std::string()));
      if (auto* rect = made->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
      if (auto* panel = made->GetComponent<UISpecialEventProgressPanel>()) {
        // With the pass no life is lost: a lost match leaves the bar as it stands.
        // Its buttons answer: the last life lost here is offered back by the pass they sell.
        panel->Setup(hasPass ? page.won : true, true);
        engine::ui::Canvas::ForceUpdateCanvases();
        // At rest until the event's step animates it.
        panel->ToggleParticle(false);
      }
      page.specialEventProgress = made;
    }
  }
  Journey("special event " + std::to_string(active->thisEventId) + " match on the reward page");
  return true;
}

UISpecialEventProgressPanel* EventPanelOf(UIRewardPage& page) {
  engine::GameObject* go = page.specialEventProgress.get();
  return go != nullptr ? go->GetComponent<UISpecialEventProgressPanel>() : nullptr;
}

// The status answer after a granted extra-life video or a pass bought on a lost
// last life: the event can be played again; without a pass the panel's lost life goes.
// Answers how to stop listening, for a page left before the answer.
std::function<void()> RefreshEventAfterStatus(UIRewardPage& page, bool extraLife) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SpecialEventStatusRequest();
  if (active == nullptr) return nullptr;
  auto token = std::make_shared<engine::EventToken>(0);
  auto ActiveEventUpdate =
      [token, weak = std::weak_ptr<ActiveEventState>(active), self = engine::Ref<UIRewardPage>(&page), extraLife](ActiveEventState*) {
        if (auto state = weak.lock()) state->OnEventStateUpdated.Unsubscribe(*token);
        if (!self) return;
        if (self->progressPanelContainer)
          if (auto* container = self->progressPanelContainer->GetComponent<engine::Animator>()) container->Play("show_video_success");
        SpecialEventsManager* manager = SpecialEventsManager::Instance();
        const auto state = weak.lock();
        const bool hasPass = manager != nullptr && state != nullptr && manager->HasVipPass(state->thisEventId);
        if (UISpecialEventProgressPanel* panel = EventPanelOf(*self)) {
          if (engine::Animation* clips = panel->panelAnimation.get()) clips->Play("SPProgress@VideoSuccess");
          if (!hasPass) panel->RemoveLastLife();
        }
        self->specialEventIsPlayable = true;
        self->Blackboard()->WriteProperty(UIRewardPage::Keys::specialEventIsPlayable, Quillon::BehaviourTree::Value{true});
        Journey(extraLife ? "special event playable again after the extra life"
                          : "special event playable again after the VIP pass");
      };
  *token = active->OnEventStateUpdated.Subscribe(ActiveEventUpdate);
  return [token, weak = std::weak_ptr<ActiveEventState>(active)] {
    if (auto state = weak.lock()) state->OnEventStateUpdated.Unsubscribe(*token);
  };
}

// Back from an event's match: the event's progress while it goes on, its
// waiting-for-results page once it is over; a lost knockout cup goes home.
std::optional<std::string> SpecialEventBackTarget(bool won, bool stepPending) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || !events->HasActiveEvent()) return std::string();
  if (events->ActiveEventIsKnockoutCup() && !won) return std::string();
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  if (active == nullptr) return std::string();
  const std::string tag = active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : std::string();
  if (active->IsInOngoingState(true) || (!active->IsInUIEndedState() && active->IsInLastChanceState())) {
    if (won && stepPending) return std::nullopt;
    UISpecialEventProgressPage::AnimateEntrance = false;
    return active->isPlaying ? CustomViewManager::GetSpecialEventProgressPageName(tag) : std::string();
  }
  return CustomViewManager::GetSpecialEventBufferRewardPageName(tag);
}

}  // namespace

void BindSpecialEventPostMatch(UnwiredList& /*waiting*/) {
  UIRewardPage::hooks().setupSpecialEvent = SetupSpecialEvent;
  UIRewardPage::hooks().specialEventBackTarget = SpecialEventBackTarget;
  UIRewardPage::hooks().watchVipPassBought = [](std::function<void()> bought) -> std::function<void()> {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    if (events == nullptr) return {};
    const engine::EventToken token = events->OnVipPassBought.Subscribe(std::move(bought));
    return [manager = engine::Ref<SpecialEventsManager>(events), token] {
      if (manager) manager->OnVipPassBought.Unsubscribe(token);
    };
  };
  UIRewardPage::hooks().refreshEventAfterVipPass = [](UIRewardPage& page) { return RefreshEventAfterStatus(page, false); };
  UIRewardPage::hooks().refreshEventAfterExtraLife = [](UIRewardPage& page) { return RefreshEventAfterStatus(page, true); };
  UIRewardPage::hooks().playEventPanelVipAnimation = [](UIRewardPage& page) {
    if (auto* vip = dynamic_cast<UISpecialEventProgressPanelVip*>(EventPanelOf(page))) vip->TriggerVipAnimation();
  };
  // The server's answer to the "cupevent" video: the life is granted (the
  // status push brings it), or the popup gives its button back.
  net::FeatureServices::cupEventExtraLife = [](bool success) {
    // The reward page under the offer asks for the event's new status.
    if (success && UIManager::ActivePageName() == "RewardPage") {
      UIPage* shown = UIManager::Instance() != nullptr ? UIManager::Instance()->ActivePage() : nullptr;
      if (auto* page = shown != nullptr ? shown->GetComponent<UIRewardPage>() : nullptr) page->ExtraLifeRewardSuccess();
    }
    SpecialEventExtraLifePopup* popup = ShownExtraLifePopup();
    if (popup == nullptr) return;
    if (success) {
      popup->ExtraLifeRewardSuccess();
      Journey("special event extra life granted");
    } else {
      popup->ExtraLifeFail();
    }
  };
  ReroraVideoAds::hooks().extraLifeFail = [] {
    if (SpecialEventExtraLifePopup* popup = ShownExtraLifePopup()) popup->ExtraLifeFail();
  };
  // The extra-life offer closed: analytics counts the cup event's video suggestion closed.
  SpecialEventExtraLifePopup::hooks().videoOfferClosed = [] {
    using Placement = Services::Analytics::Events::VideoAdsEvent::Placement;
    const ReroraVideoAds* ads = ReroraVideoAds::Instance();
    if (ads == nullptr || !ads->VideoAdsAreEnabled() || !ads->ShouldShowVideoButtonForCupEvent()) return;
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance())
      hub->OnVideoAdsSuggestionClosed(static_cast<int32_t>(Placement::Cupevent));
  };
  // The targeted-adverts refusal closed: the video the popup asked for will not come.
  UITargetAdsNegativeFeedbackPanel::refusedVideoClosed = [] {
    if (SpecialEventExtraLifePopup* popup = ShownExtraLifePopup()) popup->ExtraLifeFail();
  };
}

}  // namespace freekick::app
