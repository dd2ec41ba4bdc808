/*
 * Keeps advert objects under the manager and lends them out by reparenting, so an object's parent
 * is the record of whether it is free. Setup settles abTestGroup_, which gates building, lending
 * and refreshing; Init then makes one master per unique advert at once and queues the synchronised
 * copies. GetSpaceAd folds a surface id onto a pool index and lends the first free entry of it,
 * and FreeSpaceAd takes the object back. AdLoaded closes the load time record and raises
 * areAdsVisible_, which CheckAdsAvailability reads later to keep or drop the group. Delayed work
 * goes through Scheduler and holds engine::Ref handles, tested again when the task runs, because
 * objects can be destroyed in between.
 */
#include "ads/stadium/FrameplayManager.h"

#include <algorithm>

#include "ads/stadium/FrameplayAdSpace.h"
#include "ads/stadium/FrameplayAdSpaceHandler.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/MemoryInfo.h"
#include "core/Scheduler.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "match/level/LevelManager.h"
#include "platform/InStadiumAdsSdk.h"

ENGINE_REGISTER_TYPE(FrameplaySDK::FrameplayManager, engine::MonoBehaviour);

namespace FrameplaySDK {

namespace {

// Without the test object the answer is false, so Setup ends with "Control" and no adverts are
// built.
bool InGroups(const std::vector<std::string>& groups) {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(FrameplayManager::AB_TEST_FRAMEPLAY, groups);
}

// Without a game manager nothing is being played.
bool IsOffgame() {
  const GameManager* game = GameManager::Instance();
  return game == nullptr || game->IsOffgame;
}

// Accepts null, and leaves an object alone that is already in the wanted state, so SetActive runs
// on real changes only.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void FrameplayManager::DataAsset::Fields(engine::FieldVisitor& v) { v.Field("testMode", testMode); }

// ---------------------------------------------------------------- pool entries

FrameplayManager::Ad::Ad(FrameplayAdSpace* adSpace, int32_t fsAdID, FrameplayManager* owner, std::string source,
                         bool copy)
    : adSpace_(adSpace), fsAdID_(fsAdID), owner_(owner), source_(std::move(source)), copy_(copy) {}

// The parent compared is that of the ad space's own object, not of the template's root. A template
// therefore has to carry its FrameplayAdSpace on the root object: on a nested child the entry
// would never count as free. A lost advert or a lost manager also gives false.
bool FrameplayManager::Ad::isFree() const {
  const FrameplayAdSpace* space = adSpace_.get();
  const FrameplayManager* manager = owner_.get();
  return space != nullptr && manager != nullptr && space->transform()->parent() == manager->transform();
}

std::string FrameplayManager::Ad::internalId() const {
  const FrameplayAdSpace* space = adSpace_.get();
  return space != nullptr ? space->surfaceId : std::string();
}

// Returns null when the advert is gone, is held by a surface, or when forceSynchedAd is set.
// Otherwise it returns the object switched on, still under the manager; the borrower has to
// reparent it, or the next request finds the same entry free again.
engine::GameObject* FrameplayManager::Ad::GetAd(bool forceSynchedAd) {
  FrameplayAdSpace* space = adSpace_.get();
  if (space == nullptr) {
    engine::Debug::LogError("Get FrameplayAd Error");
    return nullptr;
  }
  if (!isFree() || forceSynchedAd) return nullptr;
  engine::GameObject* object = space->gameObject();
  // The load clock starts only when a sleeping object is switched on. An advert that is already
  // active keeps the start time it has, so lending it does not falsify its measurement.
  if (!object->activeSelf()) {
    object->SetActive(true);
    if (FrameplayManager* manager = owner_.get()) manager->SetLoadTime(space->surfaceId, TimeManager::time(), 0.0f);
  }
  return object;
}

// Static groups (A, C) rest by being inactive and dynamic groups (B, D) by being paused, so a
// refresh wakes each in its own way and books the matching rest after kRefreshSeconds. Other
// groups do nothing.
void FrameplayManager::Ad::RefreshAd(const std::string& abTestGroup) {
  FrameplayAdSpace* space = adSpace_.get();
  if (space == nullptr) return;
  if (abTestGroup == "A" || abTestGroup == "C") {
    space->gameObject()->SetActive(true);
    DeactivateAfterDelay(space->gameObject(), kRefreshSeconds);
  } else if (abTestGroup == "B" || abTestGroup == "D") {
    space->isPaused = false;
    PauseAfterDelay(space, kRefreshSeconds);
  }
}

void FrameplayManager::Ad::Synch(FrameplayAdSpace* child) {
  if (FrameplayAdSpace* space = adSpace_.get()) space->Synch(child);
}

// A refresh lets an advert draw for a while; one still free and off-game afterwards rests again.
void FrameplayManager::Ad::PauseAfterDelay(FrameplayAdSpace* space, float delay) {
  engine::Ref<FrameplayAdSpace> held(space);
  engine::Ref<FrameplayManager> owner = owner_;
  Scheduler::Add(
      [held, owner] {
        FrameplayAdSpace* s = held.get();
        const FrameplayManager* m = owner.get();
        // Checked when the delay ends, not when it was booked: an advert lent to a surface
        // meanwhile has another parent and must go on drawing, and during play nothing is paused.
        if (s == nullptr || m == nullptr || s->transform()->parent() != m->transform() || !IsOffgame()) return;
        s->isPaused = true;
      },
      delay, Scheduler::DefaultGroup, {});
}

void FrameplayManager::Ad::DeactivateAfterDelay(engine::GameObject* object, float delay) {
  engine::Ref<engine::GameObject> held(object);
  engine::Ref<FrameplayManager> owner = owner_;
  Scheduler::Add(
      [held, owner] {
        engine::GameObject* o = held.get();
        const FrameplayManager* m = owner.get();
        // The same test as for pausing: switching off an advert that a surface borrowed during the
        // delay would blank that surface.
        if (o == nullptr || m == nullptr || o->transform()->parent() != m->transform() || !IsOffgame()) return;
        o->SetActive(false);
      },
      delay, Scheduler::DefaultGroup, {});
}

// ---------------------------------------------------------------- the manager

void FrameplayManager::Setup() {
  // The desktop engine knows no system language of its own: it stays unknown.
  if (MemoryInfo::GetDeviceRamCategory() == MemoryInfo::RamCategory::Small) {
    // Devices of the small memory category never get adverts, whatever their test group; "Control"
    // makes ShowsAdverts false.
    abTestGroup_ = "Control";
    return;
  }
  abTestGroup_ = "Control";
  // The first matching group in this order wins. "Control" was set beforehand, so it stays when
  // none matches.
  for (const char* group : {"A", "B", "C", "D"}) {
    if (InGroups({group})) {
      abTestGroup_ = group;
      return;
    }
  }
}

// The result is kept once it is at least 1, so later changes of the parameter or of the template
// list have no effect. With 2 wanted and 3 templates it is 2, with 5 wanted and 3 templates it is
// 3, and with no templates it is still 1, which keeps the modulo operations elsewhere from
// dividing by zero.
int32_t FrameplayManager::UniqueAdsCount() {
  if (uniqueAdsCount_ < 1) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const int32_t wanted = config != nullptr ? config->GetGeneralParameter("FrameplayUniqueAdsCount", 2, true) : 2;
    const auto templates = static_cast<int32_t>(staticAdSpaceTemplates.size());
    uniqueAdsCount_ = std::max(1, std::min(wanted, templates));
  }
  return uniqueAdsCount_;
}

engine::GameObject* FrameplayManager::MakeAdvertObject(const std::string& path) {
  std::shared_ptr<engine::Template> source = path.empty() ? nullptr : engine::Template::Load(path);
  if (!source) {
    engine::Debug::LogError("Frameplay: no advert template '" + path + "'");
    return nullptr;
  }
  return engine::Instantiate(*source, gameObject());
}

// Returns null when the template cannot be loaded or holds no FrameplayAdSpace. The subscription
// is made here so that masters and replaced adverts report their loads to AdLoaded.
FrameplayAdSpace* FrameplayManager::MakeAdSpace(const std::string& path) {
  engine::GameObject* made = MakeAdvertObject(path);
  FrameplayAdSpace* space = made != nullptr ? made->GetComponentInChildren<FrameplayAdSpace>(true) : nullptr;
  if (space != nullptr) space->OnAdLoaded.Subscribe([this](FrameplayAdSpace* s) { AdLoaded(s); });
  return space;
}

// Setup has to come first because the group decides whether anything is built and from which
// template list. Old children are destroyed immediately since the loop counts the children again
// each time round; with deferred destruction it would not end.
void FrameplayManager::Init() {
  Setup();
  while (transform()->childCount() > 0) engine::Object::DestroyImmediate(transform()->GetChild(0)->gameObject());
  adSpacesLeft_.clear();
  idConverter_.clear();
  // Leaving here keeps isInitialized_ false, so a later OnSessionStateReceived calls Init again
  // and the group gets another chance to be settled.
  if (!ShowsAdverts()) return;
  // On return the masters exist but the copies are still queued. The registration below therefore
  // puts the masters at the front of adSpacesLeft_, an order that RefreshAllAds and
  // ReplaceLostAdverts rely on.
  InstantiateAllAdSpaces();

  const int32_t unique = UniqueAdsCount();
  const std::vector<FrameplayAdSpace*> spaces = gameObject()->GetComponentsInChildren<FrameplayAdSpace>(true);
  int32_t k = 0;
  for (int32_t i = 0; i < unique; ++i) {
    FrameplayAdSpace* space = static_cast<size_t>(i) < spaces.size() ? spaces[static_cast<size_t>(i)] : nullptr;
    if (space == nullptr) {
      engine::Debug::LogError("There is a null AdSpaces in the adSpaces array");
      continue;
    }
    // Two ad spaces with one surface id would serve the same advert, so the second gets no index.
    // k advances only on success and the indices stay without gaps: ids x, x, y give 0 for x and 1
    // for y.
    const bool known = std::any_of(idConverter_.begin(), idConverter_.end(),
                                   [&](const auto& entry) { return entry.second == space->surfaceId; });
    if (known) {
      engine::Debug::LogError("Ad already added in the list");
      continue;
    }
    idConverter_[k] = space->surfaceId;
    const std::vector<Ad>& masters = StaticStyle() ? staticAdSpaces_ : dynamicAdSpaces_;
    // The template path is looked up from the master list and stored in the pool entry. An entry
    // with an empty source cannot be rebuilt by ReplaceLostAdverts.
    const auto made = std::find_if(masters.begin(), masters.end(), [&](const Ad& m) { return m.adSpace() == space; });
    adSpacesLeft_.emplace_back(space, k, this, made != masters.end() ? made->source() : std::string());
    ++k;
  }

  std::shared_ptr<platform::InStadiumAdsSdk> sdk = platform::InStadiumAdsSdk::Current();
  if (sdk && sdk->SessionStarted()) {
    // Without a stadium there is no camera yet; the stadium registers its own when it loads.
    if (engine::Camera* seen = Camera()) sdk->RegisterCamera(seen->GetInstanceID());
  } else {
    InitializeSession(allowDataCollection_, {});
  }
  RefreshAllAds();
}

void FrameplayManager::InstantiateAllAdSpaces() {
  const bool statics = StaticStyle();
  const std::vector<std::string>& templates = statics ? staticAdSpaceTemplates : dynamicAdSpaceTemplates;
  std::vector<Ad>& masters = statics ? staticAdSpaces_ : dynamicAdSpaces_;
  masters.clear();
  const int32_t unique = UniqueAdsCount();
  // The unique count is bounded by the static list and is at least 1, so the second test is needed
  // to keep a shorter dynamic list, or an empty one, from being read past its end.
  for (int32_t i = 0; i < unique && static_cast<size_t>(i) < templates.size(); ++i) {
    const std::string& path = templates[static_cast<size_t>(i)];
    masters.emplace_back(MakeAdSpace(path), i, this, path);
  }
  // The copies come one per scheduler pass.
  engine::Ref<FrameplayManager> self(this);
  // With numOfADSpace 6 and 2 unique adverts this queues k = 0 to 3, which BuildCopy turns into
  // indices 0, 1, 0, 1. If numOfADSpace is not above the unique count, no copies are made.
  for (int32_t k = 0; k < numOfADSpace - unique; ++k) {
    Scheduler::Add(
        [self, k] {
          if (FrameplayManager* manager = self.get()) manager->BuildCopy(k);
        },
        0.0f, Scheduler::DefaultGroup, {});
  }
  isInitialized_ = true;
}

void FrameplayManager::BuildCopy(int32_t k) {
  // Copies are dealt out to the masters in turn, and r becomes the copy's fsAdID, so GetSpaceAd
  // finds it under the same index as its master.
  const int32_t r = k % UniqueAdsCount();
  const bool statics = StaticStyle();
  const std::vector<std::string>& templates = statics ? staticAdSpaceTemplates : dynamicAdSpaceTemplates;
  const std::vector<Ad>& masters = statics ? staticAdSpaces_ : dynamicAdSpaces_;
  const std::string path = static_cast<size_t>(r) < templates.size() ? templates[static_cast<size_t>(r)] : std::string();
  engine::GameObject* made = static_cast<size_t>(r) < templates.size() ? MakeAdvertObject(path) : nullptr;
  FrameplayAdSpace* copy = made != nullptr ? made->GetComponentInChildren<FrameplayAdSpace>(true) : nullptr;
  if (made == nullptr) return;
  if (copy != nullptr) copy->OnAdLoaded.Subscribe([this](FrameplayAdSpace* s) { AdLoaded(s); });
  made->SetName("adSpaceSync(" + std::to_string(r) + ")");
  const Ad* master = static_cast<size_t>(r) < masters.size() ? &masters[static_cast<size_t>(r)] : nullptr;
  if (master == nullptr || master->adSpace() == nullptr || copy == nullptr) {
    engine::Debug::LogError("AdSpace " + std::to_string(k) + " cannot be initialized");
  } else {
    // The link to the master comes before the entry joins the pool, so a copy that can be lent is
    // already synchronised.
    master->adSpace()->Synch(copy);
    adSpacesLeft_.emplace_back(copy, r, this, path, true);
  }
  // Runs after the failure branch too: an object that could not join the pool stays hidden, and a
  // good copy sleeps until GetAd switches it on.
  made->SetActive(false);
}

// A board destroyed while it held an advert (its scene gone before it gave the advert back)
// takes the advert's object with it. The entry gets a new object from the same template,
// so that the pool never lends what is gone and keeps its number of adverts.
void FrameplayManager::ReplaceLostAdverts() {
  if (!ShowsAdverts()) return;
  std::vector<Ad>& masters = StaticStyle() ? staticAdSpaces_ : dynamicAdSpaces_;
  // The pool lists the masters before their copies: a copy made again follows its master's new object.
  for (Ad& entry : adSpacesLeft_) {
    // Living entries are skipped, and so are those without a template path, from which nothing
    // could be made.
    if (!entry.lost() || entry.source().empty()) continue;
    FrameplayAdSpace* made = MakeAdSpace(entry.source());
    // On failure the entry stays lost and is tried again at the next call.
    if (made == nullptr) continue;
    const int32_t r = entry.fsAdID();
    if (entry.copy()) {
      made->gameObject()->SetName("adSpaceSync(" + std::to_string(r) + ")");
      if (static_cast<size_t>(r) < masters.size() && masters[static_cast<size_t>(r)].adSpace() != nullptr)
        masters[static_cast<size_t>(r)].adSpace()->Synch(made);
      made->gameObject()->SetActive(false);
    } else {
      // The master list holds its own Ad for the same object. It must be renewed as well, because
      // copies look up their master there, both in this loop and in BuildCopy.
      for (Ad& master : masters)
        if (master.lost() && master.source() == entry.source()) master = Ad(made, master.fsAdID(), this, master.source());
      // Copies that outlived their master have none now and are tied to the new one. Lost copies
      // are left out here; they are made and tied when the loop reaches them.
      for (const Ad& other : adSpacesLeft_)
        if (other.copy() && !other.lost() && other.source() == entry.source() && other.adSpace()->master() == nullptr)
          made->Synch(other.adSpace());
    }
    // Assigned in place, so the entry keeps its position and index and the masters stay in front.
    entry = Ad(made, r, this, entry.source(), entry.copy());
  }
}

// The work is queued rather than done at once, and the pool is repaired first so that a refresh
// does not meet a lost advert that could be rebuilt.
void FrameplayManager::RefreshAllAds() {
  if (!ShowsAdverts()) return;
  engine::Ref<FrameplayManager> self(this);
  Scheduler::Add(
      [self] {
        FrameplayManager* manager = self.get();
        if (manager == nullptr) return;
        manager->ReplaceLostAdverts();
        const int32_t unique = manager->UniqueAdsCount();
        // Covers the front of the pool, where Init put the masters; copies are not refreshed
        // themselves. The second bound protects against a pool with fewer entries than unique
        // adverts.
        for (int32_t i = 0; i < unique && static_cast<size_t>(i) < manager->adSpacesLeft_.size(); ++i) {
          Ad& entry = manager->adSpacesLeft_[static_cast<size_t>(i)];
          entry.RefreshAd(manager->abTestGroup_);
          // An end of 0 marks the load as pending until AdLoaded fills it in.
          manager->SetLoadTime(entry.internalId(), TimeManager::time(), 0.0f);
        }
      },
      0.0f, Scheduler::DefaultGroup, {});
}

// The transform is null when adverts are off, the index is unknown or no entry of it can be lent.
std::pair<engine::Transform*, bool> FrameplayManager::GetSpaceAd(int32_t id, bool forceSynchedAd) {
  if (!ShowsAdverts()) return {nullptr, false};
  const int32_t unique = UniqueAdsCount();
  // Adding unique before the second modulo keeps negative ids in range. With 2 unique adverts id 5
  // gives 1, and id -1 gives -1, then 1, then 1.
  const int32_t k = ((id % unique) + unique) % unique;
  ReplaceLostAdverts();
  if (idConverter_.find(k) == idConverter_.end()) {
    engine::Debug::LogError("There is no ad available with id:" + std::to_string(k));
    return {nullptr, false};
  }
  bool loaded = false;
  for (Ad& entry : adSpacesLeft_) {
    if (entry.fsAdID() != k) continue;
    engine::GameObject* object = entry.GetAd(forceSynchedAd);
    // Read before the null test, so that when nothing can be lent the flag still tells whether the
    // last entry looked at for this index has loaded.
    loaded = entry.adSpace() != nullptr && entry.adSpace()->IsLoaded();
    if (object == nullptr) continue;
    SetShown(object, true);
    if (abTestGroup_ == "B") entry.adSpace()->isPaused = false;
    return {object->transform(), loaded};
  }
  return {nullptr, loaded};
}

// Reparenting alone makes the entry free again, so it happens for any group, even after the group
// has dropped to "Control" while the advert was out. The rest that follows depends on the style.
// Null is ignored.
void FrameplayManager::FreeSpaceAd(engine::Transform* ad) {
  if (ad == nullptr) return;
  ad->SetParent(transform(), false);
  if (StaticStyle()) {
    ad->gameObject()->SetActive(false);
  } else if (DynamicStyle()) {
    if (auto* space = ad->gameObject()->GetComponent<FrameplayAdSpace>()) space->isPaused = true;
  }
}

// Holds one record per surface id: an existing one is overwritten in place, a new one goes to the
// end. LoadTimeAds reports in this order.
void FrameplayManager::SetLoadTime(const std::string& surfaceId, float start, float end) {
  for (auto& [id, times] : loadTimeAdsDict_) {
    if (id == surfaceId) {
      times = {start, end};
      return;
    }
  }
  loadTimeAdsDict_.emplace_back(surfaceId, std::make_pair(start, end));
}

void FrameplayManager::AdLoaded(FrameplayAdSpace* adSpace) {
  if (adSpace == nullptr) return;
  areAdsVisible_ = true;
  SetShown(adSpace->gameObject(), true);
  if (ShowsAdverts()) {
    // Only an advert hanging under a surface has such a parent to tell; one that loads while
    // resting in the pool informs nobody, and its borrower learns the state from the flag of
    // GetSpaceAd.
    if (auto* surface = adSpace->gameObject()->GetComponentInParent<FrameplayAdSpaceHandler>(true)) surface->OnAdLoaded();
  }
  // The recorded start is carried over and only the end is new. Without a record the start is 0,
  // so the time counts from the zero of the game clock.
  float start = 0.0f;
  for (const auto& [id, times] : loadTimeAdsDict_)
    if (id == adSpace->surfaceId) start = times.first;
  SetLoadTime(adSpace->surfaceId, start, TimeManager::time());
}

std::vector<float> FrameplayManager::LoadTimeAds() const {
  // Two values of -1 stand for "nothing measured", whatever the number of adverts.
  if (loadTimeAdsDict_.empty() || !areAdsVisible_) return {-1.0f, -1.0f};
  std::vector<float> out;
  out.reserve(loadTimeAdsDict_.size());
  for (const auto& [id, times] : loadTimeAdsDict_) {
    // A start of 12 and an end of 14.5 give 2.5. A pending load with start 12 and end 0 gives -12,
    // reported as -1.
    const float took = times.second - times.first;
    out.push_back(took < 0.0f ? -1.0f : took);
  }
  return out;
}

// Switched off and on again, the first advert asks anew; whether any came is checked later.
void FrameplayManager::RestartFirstAdvert(const std::vector<Ad>& masters) {
  FrameplayAdSpace* first = masters.front().adSpace();
  if (first == nullptr) return;
  first->gameObject()->SetActive(false);
  engine::Ref<engine::GameObject> held(first->gameObject());
  Scheduler::Add(
      [held] {
        if (engine::GameObject* o = held.get()) o->SetActive(true);
      },
      0.0f, Scheduler::DefaultGroup, {});
  engine::Ref<FrameplayManager> self(this);
  Scheduler::Add(
      [self] {
        if (FrameplayManager* manager = self.get()) manager->CheckAdsAvailability();
      },
      kAvailabilityCheckSeconds, Scheduler::DefaultGroup, {});
}

void FrameplayManager::OnSessionStateReceived() {
  // Lowered before the restart, so that the later check counts only loads reported after this
  // point.
  areAdsVisible_ = false;
  fda.testMode = false;
  if (!isInitialized_) Init();
  loadTimeAdsDict_.clear();
  // Asks the test itself and not abTestGroup_, which a failed check may have set to "Control". A
  // player of group C or D whose adverts did not arrive earlier thus gets a new trial.
  if (InGroups({"C"}) && !staticAdSpaces_.empty()) {
    RestartFirstAdvert(staticAdSpaces_);
  } else if (InGroups({"D"}) && !dynamicAdSpaces_.empty()) {
    RestartFirstAdvert(dynamicAdSpaces_);
  }
}

// Groups A and B keep their adverts without proof of arrival. For others the verdict waits for
// off-game, asking again every kRetrySeconds, so the style does not change during play.
void FrameplayManager::CheckAdsAvailability() {
  if (InGroups({"A", "B"})) return;
  if (!IsOffgame()) {
    engine::Ref<FrameplayManager> self(this);
    Scheduler::Add(
        [self] {
          if (FrameplayManager* manager = self.get()) manager->CheckAdsAvailability();
        },
        kRetrySeconds, Scheduler::DefaultGroup, {});
    return;
  }
  if (!areAdsVisible_) {
    // From here on ShowsAdverts is false and GetSpaceAd lends nothing, until a later check that
    // saw an advert load runs Setup and restores the group.
    abTestGroup_ = "Control";
  } else {
    Setup();
  }
  // Listeners are called after the group is settled, so they can already read the final
  // AbTestGroup.
  if (onCheckAdsAvailability.Count() > 0) onCheckAdsAvailability.Invoke(areAdsVisible_);
}

// The player's data is copied now while the session starts in a later task, so changes made in
// between are not sent.
void FrameplayManager::InitializeSession(bool allowDataCollection, const std::function<void()>& onSessionInitialized) {
  platform::InStadiumAdsSdk::PlayerRecord player;
  player.age = playerAge;
  player.gender = playerGender;
  player.language = playerLanguage;
  player.id = playerId;
  engine::Ref<FrameplayManager> self(this);
  Scheduler::Add(
      [self, allowDataCollection, onSessionInitialized, player]() mutable {
        FrameplayManager* manager = self.get();
        std::shared_ptr<platform::InStadiumAdsSdk> sdk = platform::InStadiumAdsSdk::Current();
        // A running session is left as it is, including its data permission; a new permission
        // therefore has to go through ReinitializeSession.
        if (manager != nullptr && sdk && !sdk->SessionStarted()) {
          manager->allowDataCollection_ = allowDataCollection;
          player.allowDataCollection = allowDataCollection;
          engine::Camera* seen = manager->Camera();
          // A camera id of 0 is passed when no level provides a camera yet.
          sdk->StartSession(manager->fda.testMode, player, seen != nullptr ? seen->GetInstanceID() : 0);
        }
        // Called even if no session was started or the manager is gone, so it signals the end of
        // the attempt and not its success.
        if (onSessionInitialized) onSessionInitialized();
      },
      0.0f, Scheduler::DefaultGroup, {});
}

// Off-game the shutdown and the callback happen within this call. During play it tries again every
// kRetrySeconds, and if the manager is destroyed while waiting, the callback is not called.
void FrameplayManager::TryShutdownSession(const std::function<void()>& onSessionEnded) {
  if (IsOffgame()) {
    if (std::shared_ptr<platform::InStadiumAdsSdk> sdk = platform::InStadiumAdsSdk::Current()) sdk->Shutdown();
    if (onSessionEnded) onSessionEnded();
    return;
  }
  engine::Ref<FrameplayManager> self(this);
  Scheduler::Add(
      [self, onSessionEnded] {
        if (FrameplayManager* manager = self.get()) manager->TryShutdownSession(onSessionEnded);
      },
      kRetrySeconds, Scheduler::DefaultGroup, {});
}

void FrameplayManager::ReinitializeSession(bool allowDataCollection, const std::function<void()>& onSessionReinitialized) {
  engine::Ref<FrameplayManager> self(this);
  // The new start hangs on the end of the old session, because InitializeSession does nothing
  // while one is still running.
  TryShutdownSession([self, allowDataCollection, onSessionReinitialized] {
    if (FrameplayManager* manager = self.get()) manager->InitializeSession(allowDataCollection, onSessionReinitialized);
  });
}

// A camera already set wins; the level's main camera is asked for only while the reference is
// empty, and is then kept. Can return null when there is no level.
engine::Camera* FrameplayManager::Camera() {
  if (!camera) {
    if (LevelManager* level = LevelManager::Instance()) camera = level->MainCamera();
  }
  return camera.get();
}

void FrameplayManager::SetCamera(engine::Camera* value) { camera = value; }

void FrameplayManager::OnDestroy() {
  Manager<FrameplayManager>::OnDestroy();
  onCheckAdsAvailability.Clear();
}

// Visits the base class and the scene data. The pool, the group and the load times are left out,
// being built at run time.
void FrameplayManager::Fields(engine::FieldVisitor& v) {
  Manager<FrameplayManager>::Fields(v);
  v.Field("camera", camera);
  v.Field("staticAdSpaceTemplates", staticAdSpaceTemplates);
  v.Field("dynamicAdSpaceTemplates", dynamicAdSpaceTemplates);
  v.Field("numOfADSpace", numOfADSpace);
  v.Field("fda", fda);
  v.Field("playerAge", playerAge);
  v.Field("playerGender", playerGender);
  v.Field("playerLanguage", playerLanguage);
  v.Field("playerId", playerId);
}

}  // namespace FrameplaySDK
