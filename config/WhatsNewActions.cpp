// What the What's New continue button does.

#include <memory>

#include "config/ConfigurationManager.h"
#include "config/WhatsNewData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace WhatsNew {

// The hooks are created on first use and dropped on an engine reset, so they must be set again
// afterwards. Do not hold the reference across a reset.
WhatsNewData::Hooks& WhatsNewData::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

// An empty function means the button has nothing to do beyond closing; invoking it would throw, so
// test it first. The other actions look up their hook when they run, so a hook set after this call
// still works.
std::function<void()> WhatsNewData::GetButtonActionByRules(const WhatsNewConfigRulesData& rules) {
  using A = ActionContinue;
  switch (rules.actionContinue) {
    case A::Close:
      return {};
    case A::OpenShop: {
      // Without a manager or a section text this stays empty, and the shop hook still runs.
      std::optional<std::string> section;
      if (const ConfigurationManager* config = ConfigurationManager::Get(); config != nullptr && !rules.extraDataButton.empty())
        section = config->FindShopSectionId(rules.extraDataButton);
      return [section] {
        if (hooks().openShop) hooks().openShop(section);
      };
    }
    case A::OpenUrl: {
      // The address comes from downloaded data.
      if (!ConfigurationManager::IsOpenableUrl(rules.extraDataButton)) {
        engine::Debug::LogWarning("[WhatsNew] the rule's address is not a plain web address; the button only closes");
        return {};
      }
      // The action may outlive the rules, so it captures a copy.
      const std::string address = rules.extraDataButton;
      return [address] {
        if (hooks().openUrl) hooks().openUrl(address);
      };
    }
    case A::OpenStorePage:
      return [] {
        if (hooks().openStorePage) hooks().openStorePage();
      };
    case A::OpenCustomize:
    case A::OpenLuckyShot:
    case A::OpenSpinAndWin:
    case A::OpenBalls:
    case A::OpenSkills:
    case A::OpenKits:
    case A::OpenCareer:
    case A::OpenTrails:
    case A::OpenEmotes:
    case A::OpenLeaderboard:
    case A::OpenClubs:
    case A::ClubsTutorial: {
      const A action = rules.actionContinue;
      return [action] {
        if (hooks().openPage) hooks().openPage(action);
      };
    }
  }
  // Reached when the stored number matches none of the cases.
  return {};
}

}  // namespace WhatsNew
