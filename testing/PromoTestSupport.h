#pragma once
// A fresh promotion engine over an in-memory store and a settable promotion
// clock, for the engine's tests.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Template.h"
#include "persistence/PersistenceService.h"
#include "persistence/VolatilePersistenceService.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/TriggerConfig.h"
#include "testing/EngineFixture.h"

namespace promo_test {

using namespace Quillon::PromoSystem;

// Counts the writes per domain and key.
class CountingStore : public Quillon::Persistence::VolatilePersistenceService {
 public:
  void SetValue(const std::string& key, std::any value, const std::string& domain,
                Quillon::Persistence::PersistenceScope scope, const Quillon::Persistence::UserId& userId,
                const Quillon::Persistence::ValueCodec& codec) override {
    // Counts calls, not changes: writing the same value twice adds two. Scope and user are not
    // part of the key, so writes for different users add up together.
    ++writes[{domain, key}];
    VolatilePersistenceService::SetValue(key, std::move(value), domain, scope, userId, codec);
  }
  std::map<std::pair<std::string, std::string>, int> writes;
};

// Display templates from data/templates/promotions, or from memory when a test names one.
class TemplateDelivery : public PromoDeliveryDelegate {
 public:
  std::string GetCampaignBundleName() override { return "campaigns"; }
  void RequestPromoConfiguration() override {}
  void LoadLayoutForOffer(const std::string&, const std::string& offerName, const std::string& layoutName,
                          std::function<void(std::any, const std::string&)> onLoaded) override {
    // Recorded before the answer is given, so a request that is still held already appears here.
    loaded.push_back(layoutName);
    // A template registered by the test wins over the file of the same name; the file is loaded
    // only when there is no such entry.
    const auto own = templates.find(layoutName);
    std::shared_ptr<engine::Template> layout =
        own != templates.end() ? own->second : engine::Template::Load("promotions/" + layoutName);
    // The layout is resolved now and captured by value with the callback and offer name, since the
    // reference parameters may be gone when the test runs the held answer. Changing the templates
    // map afterwards doesn't redirect an answer already held, and the test itself has to call the
    // entries.
    if (holdAnswers) {
      held.emplace_back([onLoaded, layout, offerName] { onLoaded(std::any(layout), offerName); });
      return;
    }
    onLoaded(std::any(layout), offerName);
  }
  void UnloadLayout(const std::string&, const std::string&) override {}
  void UnloadConfiguration(const std::string&) override {}
  void LoadGameAsset(const std::string&, const std::string&, std::function<void(std::any)> callback) override {
    // Answers at once with an empty std::any, so the receiver must cope with an asset that has no
    // value.
    callback({});
  }
  void UnloadGameAsset(const std::string& bundle, const std::string& asset) override {
    unloadedAssets.push_back(bundle + "/" + asset);
  }
  std::map<std::string, std::shared_ptr<engine::Template>> templates;
  std::vector<std::string> loaded;
  std::vector<std::string> unloadedAssets;
  bool holdAnswers = false;
  std::vector<std::function<void()>> held;
};

// Offers are ready at once; each template loads as its own name.
class InstantDelivery : public PromoDeliveryDelegate {
 public:
  std::string GetCampaignBundleName() override { return "campaigns"; }
  void RequestPromoConfiguration() override {}
  void LoadLayoutForOffer(const std::string&, const std::string& offerName, const std::string& layoutName,
                          std::function<void(std::any, const std::string&)> onLoaded) override {
    loaded.push_back(layoutName);
    // The std::any holds a std::string here, not a shared_ptr to a Template as in
    // TemplateDelivery, so the layout's receiver must cast to the matching type. The callback runs
    // before this call returns.
    onLoaded(std::any(layoutName), offerName);
  }
  void UnloadLayout(const std::string&, const std::string&) override {}
  void UnloadConfiguration(const std::string&) override {}
  void LoadGameAsset(const std::string&, const std::string&, std::function<void(std::any)> callback) override {
    callback({});
  }
  void UnloadGameAsset(const std::string&, const std::string&) override {}
  std::vector<std::string> loaded;
};

// Owns the store and clock the engine works with. A derived fixture that overrides SetUp should
// assign its delegates first and then call this one, because the manager is given them during
// StartEngine.
class PromoEngineFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The store and clock go in before the engine starts, so that its initialization already runs
    // against them. The clock reads now_ on every call, so later changes to the field are seen
    // without installing it again.
    Quillon::Persistence::PersistenceService::SetImplementation(&store_);
    PromoEventDispatcher::SetClockSource([this] { return now_; });
    StartEngine();
  }
  void TearDown() override {
    // The engine is dropped while the store is still installed, and the store is detached before
    // the fixture's member is destroyed, since the service was given only its address.
    PromoSystem::SetInstance(nullptr);
    PromoManager::SetInstance(nullptr);
    Quillon::Persistence::PersistenceService::SetImplementation(nullptr);
    EngineFixture::TearDown();
  }

  // A new manager and core over the same store, as a new session makes.
  void StartEngine() {
    // Only the manager is replaced: store_, its write counts and now_ carry over, which is what
    // lets a second call stand for a later session.
    PromoManager::SetInstance(std::make_unique<PromoManager>(actionDelegate_, productInfoDelegate_, nullptr, dataAccessDelegate_,
                                                             deliveryDelegate_, layoutDelegate_, analyticsDelegate_, nullptr, nullptr,
                                                             nullptr));
    PromoManager::Instance()->InitializeAndLoadSystems();
  }

  static std::shared_ptr<OfferConfig> NewConfig(const std::string& name, const std::string& campaign = "Pack") {
    auto config = std::make_shared<OfferConfig>();
    // One string serves as both name and offerId, so configs loaded together need distinct names.
    config->name = name;
    config->offerId = name;
    config->campaignId = campaign;
    return config;
  }
  template <class T>
  static std::shared_ptr<T> NewTrigger(const std::string& name) {
    auto trigger = std::make_shared<T>();
    trigger->TriggerName = name;
    return trigger;
  }
  static std::shared_ptr<TriggerOnEventConfig> OnEvents(const std::vector<std::string>& events) {
    auto trigger = NewTrigger<TriggerOnEventConfig>("OnEvents");
    trigger->activationEventConfig.EventsNames = events;
    trigger->activationEventConfig.ActivateOnFirstEvent = true;
    return trigger;
  }

  void Load(const std::vector<std::shared_ptr<OfferConfig>>& configs) { PromoManager::Instance()->LoadCampaign(configs); }
  void Push(int64_t t, bool force = true) {
    // The field is set before the push so that code reading the clock during the update sees the
    // same time as the timestamp passed in.
    now_ = t;
    PromoManager::Instance()->SetCurrentTimestamp(t, force);
  }
  static Offer* Get(const std::string& name) { return PromoSystem::Instance()->GetOffer(name); }
  int Writes(const std::string& domain, const std::string& key) const {
    // Uses find so that asking about a key never written gives 0 without adding an entry. Counts
    // run from the start of the test, across engine restarts, so compare before and after to
    // measure one step.
    const auto found = store_.writes.find({domain, key});
    return found == store_.writes.end() ? 0 : found->second;
  }

  // Empty ones take the engine's defaults; a test sets its own before SetUp.
  std::shared_ptr<IPromoActionDelegate> actionDelegate_;
  std::shared_ptr<IProductInfoDelegate> productInfoDelegate_;
  std::shared_ptr<IDataAccessDelegate> dataAccessDelegate_;
  std::shared_ptr<IAnalyticsDelegate> analyticsDelegate_;
  std::shared_ptr<PromoDeliveryDelegate> deliveryDelegate_;
  std::shared_ptr<ILayoutDelegate> layoutDelegate_;
  CountingStore store_;
  int64_t now_ = 1000;
};

}  // namespace promo_test
