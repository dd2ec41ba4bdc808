#pragma once
// Reads what a downloaded promotion bundle holds: the campaign index, and a
// campaign's offer configurations with the triggers they name. Bundles come
// from outside: anything malformed is refused with a logged error.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetBundle;
}

namespace Quillon::PromoSystem {

class OfferConfig;
class PackageFile;

class PromoBundleReader {
 public:
  // The index asset of the bundle; none when it is missing or malformed.
  static std::shared_ptr<PackageFile> ReadPackageFile(const engine::AssetBundle& bundle, const std::string& assetName);
  // Every offer configuration of a campaign bundle, in the bundle's order; offers whose
  // data or triggers do not read are left out.
  static std::vector<std::shared_ptr<OfferConfig>> ReadOffers(const engine::AssetBundle& bundle);
  // The same from texts (name, JSON), for readers that have no bundle.
  static std::shared_ptr<PackageFile> ParsePackageFile(const std::string& text, const std::string& where);
  // One offer's text; `triggers` finds a trigger's text by the path the offer names (none: refused).
  static std::shared_ptr<OfferConfig> ParseOffer(const std::string& text, const std::string& name,
                                                 const std::function<std::optional<std::string>(const std::string&)>& triggers);
};

}  // namespace Quillon::PromoSystem
