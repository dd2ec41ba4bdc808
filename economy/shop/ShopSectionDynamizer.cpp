/*
 * Passes the name of the section being set up on to the odds entry. Awake subscribes to the
 * section's setupAction, each event runs DynamizeSection, and ParseSection turns the name into the
 * value given to the showOddsOf hook. OnDestroy ends the subscription.
 */
#include "economy/shop/ShopSectionDynamizer.h"

#include <array>
#include <utility>

#include "economy/shop/UIShopDefaultSection.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ShopSectionDynamizer, engine::MonoBehaviour);

namespace {

// The comma expression registers the reset during static initialisation; the bool only gives it a
// place to run.
const bool registeredReset = (engine::OnEngineReset([] { ShopSectionDynamizer::hooks() = {}; }), true);

}  // namespace

ShopSectionDynamizer::Hooks& ShopSectionDynamizer::hooks() {
  static Hooks h;
  return h;
}

void ShopSectionDynamizer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("ShopSection", ShopSection);
  v.Field("ShopDefaultOdds", ShopDefaultOdds);
}

void ShopSectionDynamizer::Awake() {
  if (UIShopDefaultSection* section = ShopSection.get()) {
    // The callback holds `this`, so it must be unsubscribed before the component goes.
    token_ = section->setupAction.Subscribe([this](const std::string& id) { DynamizeSection(id); });
    subscribed_ = true;
  }
}

void ShopSectionDynamizer::OnDestroy() {
  // The section may be gone first, so the reference is looked up again.
  if (UIShopDefaultSection* section = ShopSection.get(); section != nullptr && subscribed_) section->setupAction.Unsubscribe(token_);
  subscribed_ = false;
}

OddsInfoData::OddsInfoSection ShopSectionDynamizer::ParseSection(const std::string& sectionName) {
  using S = OddsInfoData::OddsInfoSection;
  static constexpr std::array<std::pair<const char*, S>, 11> names{{
      {"SpinAndWin", S::SpinAndWin}, {"Options", S::Options}, {"Pom", S::Pom}, {"Balls", S::Balls},
      {"Promo", S::Promo}, {"DailyDeals", S::DailyDeals}, {"Bags", S::Bags}, {"Cash", S::Cash},
      {"Coins", S::Coins}, {"Kits", S::Kits}, {"None", S::None},
  }};
  // Case counts: "Coins" matches, "coins" gives None.
  for (const auto& [name, value] : names)
    if (sectionName == name) return value;
  return S::None;
}

void ShopSectionDynamizer::DynamizeSection(const std::string& sectionName) {
  engine::MonoBehaviour* odds = ShopDefaultOdds.get();
  if (odds == nullptr || !hooks().showOddsOf) return;
  hooks().showOddsOf(*odds, ParseSection(sectionName));
}
