/*
 * Reads the season badges from the configuration, declares their bundles for download and hands
 * their art to listeners. Once the configuration is ready the descriptions are rebuilt and their
 * packages declared; GetBadgeBundleData then registers a listener and asks for the load, and
 * OnBadgeLoaded stores the data and tells whoever waits. The listener lists decide how long art is
 * kept: when FreeBadgeSprite empties one, the stored data goes and loading is switched off.
 */
#include "events/BadgesManager.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "core/RetroactiveEventDispatcher.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "events/SeasonPassDownloadsManager.h"

ENGINE_REGISTER_TYPE(BadgeBundleData);
ENGINE_REGISTER_TYPE(BadgesManager, engine::MonoBehaviour);

void BadgeBundleData::Fields(engine::FieldVisitor& v) {
  v.Field("Id", Id);
  v.Field("sprite", sprite);
  v.Field("normals", normals);
  v.Field("presentationParticleEffects", presentationParticleEffects);
}

void BadgesManager::Start() {
  RetroactiveEventDispatcher::Get().Subscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                              RetroactiveCallback::Of(this, &BadgesManager::ParseConfigurationData), true);
  subscribed_ = true;
}

void BadgesManager::OnDestroy() {
  // The callback is built anew, not kept from Start, so both places must name the same object and
  // method to match.
  if (subscribed_)
    RetroactiveEventDispatcher::Get().Unsubscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                                  RetroactiveCallback::Of(this, &BadgesManager::ParseConfigurationData));
  subscribed_ = false;
  Manager<BadgesManager>::OnDestroy();
}

// The old descriptions go before the sheet is looked up, so a missing sheet leaves no badges at
// all. This also ends the life of pointers that GetBadgeDescription gave out.
void BadgesManager::ParseConfigurationData() {
  // Listeners stay: they are told again once the new bundles load.
  allSeasonBadges.clear();
  bundlesData.clear();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const ConfigList* rows = config != nullptr ? config->GetSheetData(SHEET_CONFIGURATION) : nullptr;
  if (rows == nullptr) {
    engine::Debug::LogError("No data for season pass badges found");
    return;
  }
  for (const ConfigValue& entry : *rows) {
    const ConfigRow* row = entry.AsObject();
    // A row that is not an object is skipped and the rest are still read.
    if (row == nullptr) continue;
    SeasonBadgeDescription d;
    d.id = config->ExtractIntFromDictionary("id", *row, 0);
    d.package = config->ExtractAsString("package", *row).value_or("");
    d.titleId = config->ExtractAsString("titleId", *row).value_or("");
    d.subtitleId = config->ExtractAsString("subtitleId", *row).value_or("");
    d.cupTypeName = config->ExtractAsString("cupTypeName", *row).value_or("");
    d.minLevel = config->ExtractIntFromDictionary("minLevel", *row, 5);
    d.color = engine::Color(config->ExtractColorFromString("backgroundColor", *row));
    d.referenceDate = config->ExtractGenericDateTimeFromDictionary("referenceDate", *row, platform::DateTime::MaxValue());
    // std::move is only a cast here, so d.id is still intact as the key. A later row with the same
    // id replaces the earlier one.
    allSeasonBadges[d.id] = std::move(d);
  }
  DeclareBundle();
}

void BadgesManager::DeclareBundle() {
  std::vector<std::string> packages;
  for (const auto& [id, d] : allSeasonBadges)
    if (!d.package.empty()) packages.push_back(d.package);
  if (packages.empty()) return;
  if (SeasonPassDownloadsManager* downloads = SeasonPassDownloadsManager::Get()) downloads->DeclareBundles(packages, true);
}

// The data is filed under its own Id, and stored even when nobody listens, so that a later request
// gets it at once.
void BadgesManager::OnBadgeLoaded(const std::string&, std::shared_ptr<BadgeBundleData> bundleData) {
  if (!bundleData) return;
  const int32_t id = bundleData->Id;
  bundlesData[id] = bundleData;
  if (!allSpriteListeners) return;
  const auto found = allSpriteListeners->find(id);
  if (found == allSpriteListeners->end()) return;
  // A listener may free itself, or another, when told: walk a copy of the list
  // and tell only those still on it.
  const std::vector<IBadgeBundleListener*> listeners = found->second;
  for (IBadgeBundleListener* listener : listeners) {
    // Looked up again for each listener, since the one just told may have erased the entry. With A
    // and B listed, if A frees B when told, B is still in the copy but no longer here and is
    // passed over.
    const auto now = allSpriteListeners->find(id);
    if (now == allSpriteListeners->end()) return;
    if (std::find(now->second.begin(), now->second.end(), listener) == now->second.end()) continue;
    listener->OnBadgeLoaded(bundleData);
  }
}

// The pointer leads into the map and lasts until the configuration is parsed again;
// GetAllBadgeDescriptions returns copies, which outlive that.
const BadgesManager::SeasonBadgeDescription* BadgesManager::GetBadgeDescription(int32_t badgeId) const {
  const auto found = allSeasonBadges.find(badgeId);
  return found != allSeasonBadges.end() ? &found->second : nullptr;
}

std::vector<BadgesManager::SeasonBadgeDescription> BadgesManager::GetAllBadgeDescriptions() const {
  std::vector<SeasonBadgeDescription> all;
  for (const auto& [id, d] : allSeasonBadges) all.push_back(d);
  return all;
}

std::shared_ptr<BadgeBundleData> BadgesManager::GetBadgeBundleData(int32_t badgeId, IBadgeBundleListener* listener,
                                                                   bool onlyIfAlreadyDownloaded) {
  // Registering comes before the lookup, so a listener holds the badge even when its data is
  // already there. It is listed once per badge however often it asks, so a single FreeBadgeSprite
  // releases it.
  if (listener != nullptr && !onlyIfAlreadyDownloaded) {
    if (!allSpriteListeners) allSpriteListeners.emplace();
    std::vector<IBadgeBundleListener*>& list = (*allSpriteListeners)[badgeId];
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
  }
  if (const auto found = bundlesData.find(badgeId); found != bundlesData.end() && found->second) return found->second;
  if (!onlyIfAlreadyDownloaded) LoadByDefault(badgeId, true);
  return nullptr;
}

void BadgesManager::FreeBadgeSprite(int32_t badgeId, const IBadgeBundleListener* listener) {
  if (listener == nullptr || !allSpriteListeners) return;
  const auto found = allSpriteListeners->find(badgeId);
  if (found == allSpriteListeners->end()) return;
  std::vector<IBadgeBundleListener*>& list = found->second;
  const auto last = std::find(list.rbegin(), list.rend(), listener);
  // A reverse iterator's base() is one element further on, hence the std::next: for B in {A, B},
  // base() is the end and std::next(last).base() is B.
  if (last != list.rend()) list.erase(std::next(last).base());
  // Lists are never stored empty, so a call from a listener that isn't on the list also ends here
  // and releases nothing.
  if (!list.empty()) return;
  // This destroys the vector that list refers to, so list must not be used below.
  allSpriteListeners->erase(found);
  bundlesData.erase(badgeId);
  LoadByDefault(badgeId, false);
}

size_t BadgesManager::ListenerCount(int32_t badgeId) const {
  if (!allSpriteListeners) return 0;
  const auto found = allSpriteListeners->find(badgeId);
  return found != allSpriteListeners->end() ? found->second.size() : 0;
}

// Does nothing for an unknown badge or one without a package. Releasing only turns off loading by
// default; the downloadable mark set earlier stays.
void BadgesManager::LoadByDefault(int32_t badgeId, bool load) {
  const SeasonBadgeDescription* d = GetBadgeDescription(badgeId);
  SeasonPassDownloadsManager* downloads = SeasonPassDownloadsManager::Get();
  if (d == nullptr || d->package.empty() || downloads == nullptr) return;
  if (load) downloads->SetBundleAsDownloadable(d->package, true);
  downloads->SetLoadBundleByDefault(d->package, load);
}
