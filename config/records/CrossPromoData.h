/*
 * Holds one table of promotions keyed by text and swaps it as a whole, never merging entries. Both
 * ways of setting it write the same map, and the readers return references to that map. A
 * reference to a single entry must therefore not be kept across a later Setup.
 */
#pragma once
// Promotions of other applications that reward the player, by promotion id.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class CrossPromoData {
 public:
  struct Info {
    // The parameter order is not the field order: the start trigger comes before the package name,
    // and Android comes before iOS. Neighbouring parameters share types, so swapped arguments
    // still compile.
    Info(std::optional<std::string> rewardAndroidStartTrigger_, std::optional<std::string> androidPackageName_,
         int32_t rewardProductId_, bool appendTokenAndroid_, bool appendTokenIOS_,
         std::optional<std::string> androidCrossPromoLinkTag_, std::optional<std::string> iOSCrossPromoLinkTag_)
        : rewardProductId(rewardProductId_),
          androidPackageName(std::move(androidPackageName_)),
          rewardAndroidStartTrigger(std::move(rewardAndroidStartTrigger_)),
          appendTokenIOS(appendTokenIOS_),
          appendTokenAndroid(appendTokenAndroid_),
          iOSCrossPromoLinkTag(std::move(iOSCrossPromoLinkTag_)),
          androidCrossPromoLinkTag(std::move(androidCrossPromoLinkTag_)) {}
    int32_t rewardProductId = 0;
    std::optional<std::string> androidPackageName;
    std::optional<std::string> rewardAndroidStartTrigger;
    bool appendTokenIOS = false;
    bool appendTokenAndroid = false;
    std::optional<std::string> iOSCrossPromoLinkTag;
    std::optional<std::string> androidCrossPromoLinkTag;
  };

  using Dict = std::map<std::string, Info>;

  void Setup(Dict dataDict) { crossPromoDictById = std::move(dataDict); }
  // An absent table leaves the earlier one in place.
  void Setup(const Dict* dataDict) {
    // Only null keeps the old table. A table that is present but empty replaces it, and
    // ExistCrossPromoInConfig then returns false.
    if (dataDict != nullptr) crossPromoDictById = *dataDict;
  }
  bool ExistCrossPromoInConfig() const { return !crossPromoDictById.empty(); }
  const Dict& CrossPromoDictById() const { return crossPromoDictById; }
  // Returns the same map as CrossPromoDictById, not a copy.
  const Dict& Data() const { return crossPromoDictById; }

 private:
  Dict crossPromoDictById;
};
