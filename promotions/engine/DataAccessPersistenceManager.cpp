/*
 * Holds frozen answers as records by key, subscribes each record to the events that end it, and
 * carries the records to and from disk as XML. A published reset event reaches the record's
 * callback, which unsubscribes and then has the manager erase the record. Subscriptions carry the
 * record's address, so records sit behind unique pointers and cannot be copied.
 */
#include "promotions/engine/DataAccessPersistenceManager.h"

#include <algorithm>
#include <any>
#include <tuple>

#include "engine/Debug.h"
#include "platform/Xml.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/PromoXml.h"
#include "promotions/engine/StorageUtils.h"

namespace Quillon::PromoSystem {

PersistenceInfo::PersistenceInfo(std::string key, std::vector<std::string> resetEvents, std::string value)
    : key_(std::move(key)), resetEvents_(std::move(resetEvents)), value_(std::move(value)) {
  RegisterResetEvents();
}

PersistenceInfo::~PersistenceInfo() { UnregisterResetEvents(); }

void PersistenceInfo::RegisterResetEvents() {
  for (const std::string& name : resetEvents_) {
    if (name.empty()) continue;
    // `this` is both what the callback captures and the token that removal passes, so the record
    // may not move while it is registered.
    PromoEventDispatcher::Instance().AddSubscriber(
        name, [this](const std::string&, const std::any&) { ResetEventReceived(); }, this);
  }
  registered_ = true;
}

void PersistenceInfo::UnregisterResetEvents() {
  // Makes a second call harmless: a reset or a clear unregisters first, and the destructor that
  // follows finds nothing left to do.
  if (!registered_) return;
  for (const std::string& name : resetEvents_) PromoEventDispatcher::Instance().RemoveSubscriber(name, this);
  registered_ = false;
}

void PersistenceInfo::ResetEventReceived() {
  if (!registered_) return;
  UnregisterResetEvents();
  // Removing the record destroys this one: nothing of it may be used after.
  const std::string key = key_;
  if (PromoSystem* system = PromoSystem::Instance()) system->DataAccessPersistence().RemovePersistenceKey(key);
}

void DataAccessPersistenceManager::StoreDataAccessPersistenceInfo(const std::string& key,
                                                                  const std::vector<std::string>& resetEvents,
                                                                  const std::string& value) {
  // For a key already held, the new record subscribes before the old one is destroyed; the old one
  // then unsubscribes with its own address.
  records_[key] = std::make_unique<PersistenceInfo>(key, resetEvents, value);
}

// The map keeps ownership; the pointer is good until its key is stored again, removed or cleared.
const PersistenceInfo* DataAccessPersistenceManager::TryToGetPersistenceInfo(const std::string& key) const {
  const auto found = records_.find(key);
  return found != records_.end() ? found->second.get() : nullptr;
}

void DataAccessPersistenceManager::RemovePersistenceKey(const std::string& idToRemove) { records_.erase(idToRemove); }

void DataAccessPersistenceManager::SavePersistenceKeys(const std::vector<Offer*>& offers) const {
  std::vector<std::string> written;
  XmlOut out;
  out.Begin("ArrayOfPersistenceInfo");
  for (const Offer* offer : offers) {
    if (offer->IsOfferKilled()) continue;
    for (const std::string& id : offer->Config().PersistenceKeyIds()) {
      if (std::find(written.begin(), written.end(), id) != written.end()) continue;
      const PersistenceInfo* info = TryToGetPersistenceInfo(id);
      // An offer may name a key that has no answer frozen at the moment.
      if (info == nullptr) continue;
      written.push_back(id);
      out.Begin("PersistenceInfo");
      out.Value("key", info->GetKey());
      out.Strings("resetEvents", info->ResetEvents());
      out.Value("value", info->GetValue());
      out.End();
    }
  }
  out.End();
  StorageUtils::SaveToDisk(out.Text(), DataAccessPersistenceKey, PromoSystem::PromoSystemDomain);
}

void DataAccessPersistenceManager::LoadPersistenceKeys() {
  const std::optional<std::string> stored =
      StorageUtils::LoadFromDisk(DataAccessPersistenceKey, PromoSystem::PromoSystemDomain);
  if (!stored) return;
  try {
    const platform::XmlDocument doc = platform::XmlDocument::Parse(*stored);
    const platform::XmlNode root = doc.DocumentElement();
    if (root.Name() != "ArrayOfPersistenceInfo") throw StoredRecordError("not a list of frozen values");
    // Every item is read before one is stored, so a throw at the third of five leaves the records
    // as they were.
    std::vector<std::tuple<std::string, std::vector<std::string>, std::string>> read;
    for (const platform::XmlNode& item : root.Children("PersistenceInfo"))
      read.emplace_back(xmlin::Text(item, "key"), xmlin::Strings(item, "resetEvents"), xmlin::Text(item, "value"));
    for (auto& [key, events, value] : read) StoreDataAccessPersistenceInfo(key, events, value);
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Promotion: the stored frozen values were refused: ") + error.what());
  }
}

void DataAccessPersistenceManager::ClearPersistenceKeys() {
  for (auto& [key, info] : records_) info->UnregisterResetEvents();
  records_.clear();
}

}  // namespace Quillon::PromoSystem
