/*
 * Turns JSON texts from a bundle into typed campaign data. ParseAsset is the common path: it
 * checks the document, creates the object its type names through the registry, and fills it from
 * the fields. The index then gets its bindings built, while an offer goes on to
 * OfferConfig::Resolve with a loader for the triggers it names. ReadPackageFile and ReadOffers
 * only find the texts in a bundle and pass them to the Parse methods, so both routes apply the
 * same checks.
 */
#include "promotions/engine/PromoBundleReader.h"

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/FieldsJson.h"
#include "engine/TypeRegistry.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PackageFile.h"
#include "promotions/engine/TriggerConfig.h"

namespace Quillon::PromoSystem {

namespace {

// "offers/triggers/Login" gives "Login"; a path without a slash comes back whole, and one ending
// in a slash gives an empty string.
std::string LastSegment(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// {"type": <registered name>, "fields": {...}} as a T (or a registered subclass); none otherwise.
template <class T>
std::shared_ptr<T> ParseAsset(const std::string& text, const std::string& where, const char* expectedType = nullptr) {
  // The false argument turns exceptions off: bad JSON gives a discarded value, which fails the
  // is_object test below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    engine::Debug::LogError(where + ": not a JSON object");
    return nullptr;
  }
  const auto type = doc.find("type");
  if (type == doc.end() || !type->is_string()) {
    engine::Debug::LogError(where + ": /type: a data asset names its type");
    return nullptr;
  }
  const std::string typeName = type->get<std::string>();
  if (expectedType != nullptr && typeName != expectedType) return nullptr;
  auto& registry = engine::TypeRegistry::Instance();
  // The text chooses which class is created, so the name must be registered and be T or derived
  // from it before Create runs.
  if (registry.FindType(typeName) == nullptr || !registry.IsA<T>(typeName)) {
    engine::Debug::LogError(where + ": /type: '" + typeName + "' cannot be read here");
    return nullptr;
  }
  std::unique_ptr<T> value = registry.Create<T>(typeName);
  if (!value) return nullptr;
  const auto fields = doc.find("fields");
  // The fields are optional; without them the object keeps its default values.
  if (fields != doc.end()) {
    if (!fields->is_object()) {
      engine::Debug::LogError(where + ": /fields is not an object");
      return nullptr;
    }
    engine::JsonFieldReader reader(*fields, where, "/fields");
    reader.Read(*value);
    // References are recorded as pending, not as errors, by the reader. Adding an error here makes
    // the check below refuse the asset.
    if (!reader.pendingRefs().empty()) reader.Error("a data asset cannot reference scene objects");
    if (!reader.errors().empty()) {
      // Logs each error before refusing, so an author sees every recorded problem in one pass. A
      // partly filled object is never returned.
      for (const std::string& error : reader.errors()) engine::Debug::LogError(error);
      return nullptr;
    }
  }
  return std::shared_ptr<T>(std::move(value));
}

bool NamesType(const std::string& text, const char* typeName) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return false;
  const auto type = doc.find("type");
  return type != doc.end() && type->is_string() && type->get<std::string>() == typeName;
}

}  // namespace

std::shared_ptr<PackageFile> PromoBundleReader::ParsePackageFile(const std::string& text, const std::string& where) {
  std::shared_ptr<PackageFile> file = ParseAsset<PackageFile>(text, where);
  // The records are complete only after parsing, so the bindings are built here, as
  // PackageFile::Load does for an index from resources.
  if (file) file->BuildBindings();
  return file;
}

std::shared_ptr<PackageFile> PromoBundleReader::ReadPackageFile(const engine::AssetBundle& bundle,
                                                                const std::string& assetName) {
  const std::shared_ptr<engine::BundleAsset> asset = bundle.LoadAsset(assetName);
  if (asset == nullptr) {
    engine::Debug::LogError("Promotion bundle '" + bundle.name() + "' holds no '" + assetName + "'");
    return nullptr;
  }
  return ParsePackageFile(asset->text(), bundle.name() + "/" + asset->name());
}

std::shared_ptr<OfferConfig> PromoBundleReader::ParseOffer(
    const std::string& text, const std::string& name,
    const std::function<std::optional<std::string>(const std::string&)>& triggers) {
  std::shared_ptr<OfferConfig> config = ParseAsset<OfferConfig>(text, name);
  if (!config) return nullptr;
  // Holds `triggers` and `name` by reference, so it must not be kept beyond this call. An empty
  // `triggers` function counts as finding nothing.
  auto loadTrigger = [&triggers, &name](const std::string& path) -> std::shared_ptr<TriggerConfig> {
    const std::optional<std::string> trigger = triggers ? triggers(path) : std::nullopt;
    if (!trigger) return nullptr;
    return ParseAsset<TriggerConfig>(*trigger, name + ": " + LastSegment(path));
  };
  return OfferConfig::Resolve(std::move(config), name, loadTrigger);
}

std::vector<std::shared_ptr<OfferConfig>> PromoBundleReader::ReadOffers(const engine::AssetBundle& bundle) {
  std::vector<std::shared_ptr<OfferConfig>> offers;
  for (const std::shared_ptr<engine::BundleAsset>& asset : bundle.LoadAllAssets()) {
    // A quiet check first: a trigger or other asset in the bundle is skipped here, whereas
    // ParseOffer would log it as an error. The match is exact, so a subclass name is skipped too.
    if (asset == nullptr || !NamesType(asset->text(), "OfferConfig")) continue;
    std::string name = asset->name();
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // Cuts only the last extension: "Summer.v2.json" becomes "Summer.v2". The dot > 0 test keeps a
    // name such as ".json" from becoming empty.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    // Triggers sit beside the offers in the same bundle, found by their last path piece.
    auto triggers = [&bundle](const std::string& path) -> std::optional<std::string> {
      const std::shared_ptr<engine::BundleAsset> trigger = bundle.LoadAsset(LastSegment(path));
      if (trigger == nullptr) return std::nullopt;
      return trigger->text();
    };
    if (std::shared_ptr<OfferConfig> offer = ParseOffer(asset->text(), bundle.name() + "/" + name, triggers)) {
      // The offer gets the bare name; the form with the bundle name in front was passed to
      // ParseOffer as the label for messages.
      offer->name = name;
      offers.push_back(std::move(offer));
    }
  }
  return offers;
}

}  // namespace Quillon::PromoSystem
