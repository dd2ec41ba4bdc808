/*
 * Opens the maker's pages by passing each request from the manager to a component on the same game
 * object, which calls one native entry point. Awake has to run first, because it adds that
 * component and loads the helper. While the component reference is empty, a page request does
 * nothing.
 */
#include "services/CompanyInfoManager.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "services/NativeEntryPoint.h"

namespace Vel_ZoServices::CompanyInfo {

namespace Implementations {

namespace {
using Entry = Vel_ServicesUtils::NativeEntryPoint<platform::NativeLibrary::VoidEntry>;
// Constructing these only stores the names. Each symbol is looked up on its first call, so no
// native library is touched during static initialization.
Entry loadHelper{"zoprime", "zo_connection_load_helper"};
Entry moreGames{"zoservices", "zo_displayMoreGamesPage"};
Entry corporateInfo{"zoservices", "zo_displayCorporateInfo"};
Entry privacyPolicy{"zoservices", "zo_displayPrivacyPolicy"};
Entry terms{"zoservices", "zo_displayTermsAndConditions"};
}  // namespace

void CApiCompanyInfoImplementation::Initialize() { loadHelper(); }
void CApiCompanyInfoImplementation::DisplayMoreGamesPage() { moreGames(); }
void CApiCompanyInfoImplementation::DisplayCorporateInfo() { corporateInfo(); }
void CApiCompanyInfoImplementation::DisplayPrivacyPolicy() { privacyPolicy(); }
void CApiCompanyInfoImplementation::DisplayTermsAndConditions() { terms(); }

}  // namespace Implementations

void CompanyInfoManager::Awake() {
  Manager<CompanyInfoManager>::Awake();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  implementation = gameObject()->AddComponent<Implementations::CApiCompanyInfoImplementation>();
  // The helper is loaded here, ahead of the display calls, because the manager can forward a page
  // request as soon as the reference is set.
  implementation->Initialize();
}

void CompanyInfoManager::DisplayMoreGamesPage() {
  if (auto* bridge = implementation.get()) bridge->DisplayMoreGamesPage();
}
void CompanyInfoManager::DisplayCorporateInfo() {
  if (auto* bridge = implementation.get()) bridge->DisplayCorporateInfo();
}
void CompanyInfoManager::DisplayPrivacyPolicy() {
  if (auto* bridge = implementation.get()) bridge->DisplayPrivacyPolicy();
}
void CompanyInfoManager::DisplayTermsAndConditions() {
  if (auto* bridge = implementation.get()) bridge->DisplayTermsAndConditions();
}

}  // namespace Vel_ZoServices::CompanyInfo
