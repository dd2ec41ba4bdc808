#include "events/BadgesManager.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/render/Sprite.h"

void BadgeBundleData::Fields(engine::FieldVisitor& v) {
  v.Field("Id", Id);
  v.Field("sprite", sprite);
}

BadgesManager& BadgesManager::Instance() {
  static BadgesManager manager;
  static const bool reset = (engine::OnEngineReset([] { manager.byId_.clear(); }), true);
  (void)reset;
  return manager;
}

void BadgesManager::OnBadgeLoaded(const std::string&, std::shared_ptr<BadgeBundleData> bundleData) {
  if (!bundleData || bundleData->Id.empty()) return;
  byId_[bundleData->Id] = std::move(bundleData);
}

std::shared_ptr<BadgeBundleData> BadgesManager::GetBadgeBundleData(const std::string& badgeId) const {
  auto it = byId_.find(badgeId);
  return it != byId_.end() ? it->second : nullptr;
}
