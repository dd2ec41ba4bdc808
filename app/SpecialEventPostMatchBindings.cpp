#include "app/SpecialEventPostMatchBindings.h"

#include <memory>
#include <string>

#include "ads/ReroraVideoAds.h"
#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"
#include "app/JourneyLog.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include <nlohmann/json.hpp>

#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "events/postmatch/SpecialEventExtraLifePopup.h"
#include "net/FeatureServices.h"
#include "rewards/UIRewardPage.h"
#include "ui/shell/UIDynamicManager.h"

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
  const auto original = engine::Template::Load(UISpecialEventProgressPanel::TemplateForActiveEvent());
  if (page.progressPanelContainer && original != nullptr) {
    if (engine::GameObject* made = engine::Instantiate(original, page.progressPanelContainer.get())) {
      made->SetName(original->data().value("name", std::string()));
      if (auto* rect = made->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
      if (auto* panel = made->GetComponent<UISpecialEventProgressPanel>()) panel->Setup(true, false);
      page.specialEventProgress = made;
    }
  }
  Journey("special event " + std::to_string(active->thisEventId) + " match on the reward page");
  return true;
}

}  // namespace

void BindSpecialEventPostMatch(UnwiredList& /*waiting*/) {
  UIRewardPage::hooks().setupSpecialEvent = SetupSpecialEvent;
  // The server's answer to the "cupevent" video: the life is granted (the
  // status push brings it), or the popup gives its button back.
  net::FeatureServices::cupEventExtraLife = [](bool success) {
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
  // The targeted-adverts refusal closed: the video the popup asked for will not come.
  UITargetAdsNegativeFeedbackPanel::refusedVideoClosed = [] {
    if (SpecialEventExtraLifePopup* popup = ShownExtraLifePopup()) popup->ExtraLifeFail();
  };
}

}  // namespace freekick::app
