/*
 * Builds and lends prize views by kind. Malloc turns each configured template into an inactive
 * prototype and fills a QueuePool from it; GetSeasonItem and AddSeasonItem then take views out and
 * put them back, and Dealloc empties the pools. Outside the span between Malloc and Dealloc,
 * taking a view gives null and returning one does nothing. The prototypes outlive Dealloc, so a
 * later Malloc can copy them without loading the templates again.
 */
#include "seasonpass/UISeasonItemPool.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "seasonpass/UISeasonItemBase.h"

ENGINE_REGISTER_TYPE(UISeasonItemPool, engine::MonoBehaviour);

void UISeasonItemPool::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("poolBallCount", poolBallCount);
  v.Field("poolBagCount", poolBagCount);
  v.Field("poolCurrencyCount", poolCurrencyCount);
  v.Field("poolEquipCount", poolEquipCount);
  v.Field("poolLuckyShotCount", poolLuckyShotCount);
  v.Field("poolBadgeCount", poolBadgeCount);
  v.Field("poolStickerCount", poolStickerCount);
  v.Field("poolTrickshotsTicketCount", poolTrickshotsTicketCount);
  v.Field("ballTemplate", ballTemplate);
  v.Field("bagTemplate", bagTemplate);
  v.Field("currencyTemplate", currencyTemplate);
  v.Field("equipTemplate", equipTemplate);
  v.Field("luckyShotTemplate", luckyShotTemplate);
  v.Field("badgeTemplate", badgeTemplate);
  v.Field("stickerTemplate", stickerTemplate);
  v.Field("trickshotTicketTemplate", trickshotTicketTemplate);
}

// Returns the cached prototype of a template, or loads and caches it. An empty name gives null
// without an error, while a template that fails to load or has no prize view is logged and gives
// null.
UISeasonItemBase* UISeasonItemPool::Prototype(const std::string& templateName) {
  if (templateName.empty()) return nullptr;
  // The reference is tested too: if the cached object has been destroyed, the template is loaded
  // again.
  if (auto it = prototypes_.find(templateName); it != prototypes_.end() && it->second) return it->second.get();
  std::shared_ptr<engine::Template> source = engine::Template::Load(templateName);
  engine::GameObject* go = source ? engine::Instantiate(source, gameObject()) : nullptr;
  UISeasonItemBase* view = go != nullptr ? go->GetComponent<UISeasonItemBase>() : nullptr;
  if (view == nullptr) {
    engine::Debug::LogError("season prize pools: no view template " + templateName);
    if (go != nullptr) engine::Object::Destroy(go);
    return nullptr;
  }
  // Kept inactive, so it never creates its layers: the copies do.
  go->SetActive(false);
  // Takes the part after the last slash, so "ui/season/Ball" becomes "Ball". Without a slash rfind
  // gives npos, npos + 1 wraps to 0 and the whole name stays.
  go->SetName(templateName.substr(templateName.rfind('/') + 1));
  prototypes_[templateName] = view;
  return view;
}

void UISeasonItemPool::Malloc(engine::Transform* parent) {
  // A second call keeps the first caller's pools and parent. Users are not counted, so one Dealloc
  // ends the pools for whoever shares them.
  if (seasonItemPool) return;
  poolerParent = parent;
  seasonItemPool = std::make_unique<std::map<Type, std::unique_ptr<QueuePool<UISeasonItemBase>>>>();
  const std::pair<Type, std::pair<const std::string*, int32_t>> kinds[] = {
      {Type::BALL, {&ballTemplate, poolBallCount}},
      {Type::ITEM, {&equipTemplate, poolEquipCount}},
      {Type::CURRENCY, {&currencyTemplate, poolCurrencyCount}},
      {Type::BAG, {&bagTemplate, poolBagCount}},
      {Type::LUCKYSHOT, {&luckyShotTemplate, poolLuckyShotCount}},
      {Type::BADGE, {&badgeTemplate, poolBadgeCount}},
      {Type::STICKER, {&stickerTemplate, poolStickerCount}},
      {Type::TRICKSHOT_TICKET, {&trickshotTicketTemplate, poolTrickshotsTicketCount}},
  };
  for (const auto& [type, spec] : kinds) {
    UISeasonItemBase* prototype = Prototype(*spec.first);
    // A kind without a usable template gets no pool, and GetSeasonItem answers null for it.
    if (prototype == nullptr) continue;
    (*seasonItemPool)[type] = std::make_unique<QueuePool<UISeasonItemBase>>(prototype, parent, spec.second);
    created_ += spec.second;
  }
}

const QueuePool<UISeasonItemBase>* UISeasonItemPool::PoolOf(Type type) const {
  if (!seasonItemPool) return nullptr;
  auto it = seasonItemPool->find(type);
  return it != seasonItemPool->end() ? it->second.get() : nullptr;
}

UISeasonItemBase* UISeasonItemPool::GetSeasonItem(Type type) {
  if (!seasonItemPool) return nullptr;
  auto it = seasonItemPool->find(type);
  if (it == seasonItemPool->end()) return nullptr;
  // The pool may grow when no view is free, so the growth is measured around the call: from 7
  // items to 8 adds 1 to created_, and a reused view adds 0.
  const size_t before = it->second->items().size();
  UISeasonItemBase* view = it->second->GetItemFromPool();
  created_ += static_cast<int32_t>(it->second->items().size() - before);
  return view;
}

void UISeasonItemPool::AddSeasonItem(Type type, UISeasonItemBase* item) {
  if (!seasonItemPool || item == nullptr) return;
  auto it = seasonItemPool->find(type);
  if (it == seasonItemPool->end()) return;
  // Moved back under the pool's parent before release, so that the view no longer hangs on a row
  // that may be reused or destroyed.
  item->transform()->SetParent(poolerParent.get(), true);
  it->second->ReleaseItem(item);
}

void UISeasonItemPool::Dealloc() {
  if (!seasonItemPool) return;
  // Empties the pools but leaves created_ and prototypes_ alone: the count runs on across
  // showings.
  for (auto& [type, pool] : *seasonItemPool) pool->Clear();
  seasonItemPool.reset();
  poolerParent = nullptr;
}

void UISeasonItemPool::OnDestroy() { seasonItemPool.reset(); }
