#include "app/PlatformServicesBindings.h"

#include <string>

#include "engine/Debug.h"
#include "lobby/UIOptionsPopup.h"
#include "persistence/LocalizationManager.h"
#include "services/PluginsUtils.h"

namespace freekick::app {

namespace {

void ShowMakerPage(const std::string& page) {
  if (page == "more_games") {
    PluginsUtils::ShowMoreGames();
  } else if (page == "corporate_info") {
    PluginsUtils::ShowCorporateInfo();
  } else if (page == "privacy_policy") {
    PluginsUtils::ShowPrivacyPolicy();
  } else if (page == "terms_and_conditions") {
    PluginsUtils::ShowTermsAndConditions();
  } else {
    engine::Debug::LogWarning("no maker page named " + page);
  }
}

}  // namespace

void BindPlatformServices(UnwiredList& /*waiting*/) {
  UIOptionsPopup::hooks().showMakerPage = ShowMakerPage;
  LocalizationManager::hooks().deviceLocale = [] { return PluginsUtils::GetLocale(); };
}

}  // namespace freekick::app
