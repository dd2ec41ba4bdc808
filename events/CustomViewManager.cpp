/*
 * Resolves an event's view tag to the names of its badge, pages and popups. Awake copies the
 * scene's list into a lookup of unique tags, and the static getters all go through GetByTag, which
 * tries the tag itself and then the running event's fallback tag. Each getter then reads one part
 * of the record it gets back, as a copy. Until Awake has built the lookup, every tag resolves to
 * no record.
 */
#include "events/CustomViewManager.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "events/SpecialEventsManager.h"

ENGINE_REGISTER_TYPE(CustomViewManager, engine::Behaviour);

namespace {

constexpr const char* kMainPage = "MainPage";
constexpr const char* kVipPassBoughtPopup = "VipPassBoughtPopup";

// An unset view gives an empty name, so callers can pass any reference of a record without testing
// it first.
std::string NameOf(const engine::Ref<engine::GameObject>& view) { return view ? view->name() : std::string(); }

}  // namespace

// A member added to the record needs a line here too, or the visitor never sees it.
void CustomViewManager::SpecialEventUI::Fields(engine::FieldVisitor& v) {
  v.Field("tag", tag);
  v.Field("enterBadge", enterBadge);
  v.Field("progressPage", progressPage);
  v.Field("enterPopup", enterPopup);
  v.Field("enterPage", enterPage);
  v.Field("enterPageElement", enterPageElement);
  v.Field("startPopup", startPopup);
  v.Field("bufferRewardPage", bufferRewardPage);
  v.Field("endRewardPage", endRewardPage);
  v.Field("collectPopup", collectPopup);
  v.Field("vipPassBoughtPopup", vipPassBoughtPopup);
  v.Field("pageToGoAfterGoldCup", pageToGoAfterGoldCup);
}

// The lookup is not visited because it is derived: Awake rebuilds it from this list.
void CustomViewManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("specialEventsUI", specialEventsUI);
}

void CustomViewManager::Awake() {
  Manager<CustomViewManager>::Awake();
  BuildDictionary();
}

// Starts from an empty lookup, so it can be run again after the list changes; edits to the list
// have no effect on lookups until then.
void CustomViewManager::BuildDictionary() {
  dictionary_.emplace();
  for (const SpecialEventUI& record : specialEventsUI) {
    // Find searches the records accepted so far, so the first of two equal tags wins. With "cup",
    // "wc", "cup" the third record is logged and left out.
    if (record.tag.empty() || Find(record.tag) != nullptr) {
      engine::Debug::LogError("[CustomViewManager] an empty or repeated view tag \"" + record.tag + "\" is skipped");
      continue;
    }
    dictionary_->push_back(record);
  }
}

// The pointer leads into the lookup's vector and dies when that is rebuilt, which is why GetByTag
// hands out copies.
const CustomViewManager::SpecialEventUI* CustomViewManager::Find(const std::string& tag) const {
  if (!dictionary_) return nullptr;
  for (const SpecialEventUI& record : *dictionary_) {
    if (record.tag == tag) return &record;
  }
  return nullptr;
}

// The fallback replaces a whole record, not single views: a registered tag with an unset popup
// keeps it unset.
std::optional<CustomViewManager::SpecialEventUI> CustomViewManager::GetByTag(const std::string& tag) {
  const CustomViewManager* views = Get();
  if (views == nullptr || !views->dictionary_) return std::nullopt;
  if (!tag.empty()) {
    if (const SpecialEventUI* own = views->Find(tag)) return *own;
  }
  // Whichever event the tag was of, the fallback is the running event's.
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || !events->HasActiveEvent()) return std::nullopt;
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  if (active == nullptr || active->thisEvent == nullptr) return std::nullopt;
  const std::string fallback = active->thisEvent->customEventTagFallback.value_or("");
  if (fallback.empty()) return std::nullopt;
  // The fallback tag is looked up once and not resolved further, so one that is not registered
  // ends in no record.
  if (const SpecialEventUI* record = views->Find(fallback)) return *record;
  return std::nullopt;
}

std::string CustomViewManager::GetSpecialEventBadge(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record ? record->enterBadge : std::string();
}

std::string CustomViewManager::GetSpecialEventProgressPageName(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record ? NameOf(record->progressPage) : std::string();
}

std::string CustomViewManager::GetSpecialEventEndRewardPageName(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record ? NameOf(record->endRewardPage) : std::string();
}

std::string CustomViewManager::GetSpecialEventBufferRewardPageName(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record ? NameOf(record->bufferRewardPage) : std::string();
}

std::string CustomViewManager::GetSpecialEventEnterPageName(const std::string& tag) {
  const auto record = GetByTag(tag);
  if (!record) return std::string();
  // The scene object takes precedence; the element name counts only when there is none.
  return record->enterPage ? NameOf(record->enterPage) : record->enterPageElement;
}

std::string CustomViewManager::GetSpecialEventEnterPopupName(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record ? NameOf(record->enterPopup) : std::string();
}

std::string CustomViewManager::GetSpecialEventStartPopupName(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record ? NameOf(record->startPopup) : std::string();
}

std::string CustomViewManager::GetSpecialEventCollectPopupName(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record ? NameOf(record->collectPopup) : std::string();
}

// Unlike the name getters this one is never empty: no record and a record with an empty page both
// lead to the main page.
std::string CustomViewManager::GetPageToGoAfterGoldCup(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record && !record->pageToGoAfterGoldCup.empty() ? record->pageToGoAfterGoldCup : std::string(kMainPage);
}

std::string CustomViewManager::GetVipPassBoughtPopup(const std::string& tag) {
  const auto record = GetByTag(tag);
  return record && !record->vipPassBoughtPopup.empty() ? record->vipPassBoughtPopup : std::string(kVipPassBoughtPopup);
}

std::optional<std::vector<std::string>> CustomViewManager::GetAllPopupNames(const std::string& tag) {
  const auto record = GetByTag(tag);
  if (!record) return std::nullopt;
  std::vector<std::string> names;
  // The order of this list is the order of the result; unset views leave no gap or empty name.
  for (const auto* view : {&record->collectPopup, &record->enterPopup, &record->startPopup}) {
    if (*view) names.push_back(NameOf(*view));
  }
  return names;
}

std::optional<std::vector<std::string>> CustomViewManager::GetAllPagesNames(const std::string& tag) {
  const auto record = GetByTag(tag);
  if (!record) return std::nullopt;
  std::vector<std::string> names;
  for (const auto* view : {&record->bufferRewardPage, &record->endRewardPage, &record->enterPage, &record->progressPage}) {
    if (*view) {
      // The enter page may exist as an element name alone, so it is told apart by its address and
      // still takes its place between the end reward page and the progress page.
      names.push_back(NameOf(*view));
    } else if (view == &record->enterPage && !record->enterPageElement.empty()) {
      names.push_back(record->enterPageElement);
    }
  }
  return names;
}
