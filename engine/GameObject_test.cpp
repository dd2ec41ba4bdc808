/*
 * These tests drive a running engine through its fixture and check when component hooks fire, when
 * destruction takes effect, and what lookups by type, name, path and tag return. Recorder
 * components append each hook they receive to one global list. A test drains that list with
 * TakeHooks, so an expectation sees just the hooks since the previous drain, and Step runs one
 * frame in between. The lookup tests rely on small class hierarchies instead, including one with
 * over a thousand generated classes that overfills the table behind ComponentCast. Objects belong
 * to the engine, so raw pointers go stale once it destroys them or restarts; tests that look past
 * that point hold a Ref or a copied value.
 */
#include "engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ActivationBatch.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "testing/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Global because hooks arrive from objects the engine owns, also during teardown. It outlives a
// single test, which is why SetUp empties it.
std::vector<std::string> g_hooks;

// Records every hook as "<object>.<label>:<Hook>".
class Recorder : public engine::Behaviour {
 public:
  // The label tells apart several recorders on one object: label "x" on object "Second" logs
  // "Second.x:Update".
  explicit Recorder(std::string label = "R") : label_(std::move(label)) {}
  // The entry is logged before the callback runs, so whatever the callback triggers is listed
  // after the hook that caused it. Start, Update and OnDestroy keep the same order.
  void Awake() override { Note("Awake"); if (onAwake) onAwake(this); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); if (onStart) onStart(this); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(this); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(this); }

  // Callbacks are optional; an empty one is skipped. They get the recorder itself, so a lambda can
  // reach its object without capturing it.
  std::function<void(Recorder*)> onAwake, onStart, onUpdate, onDestroy;

 private:
  // The name is read when the hook fires, so the recorder must still be attached to its object,
  // even in OnDestroy.
  void Note(const char* hook) { g_hooks.push_back(gameObject()->name() + "." + label_ + ":" + hook); }
  std::string label_;
};

// Plain and Special add no behaviour. Special derives from Plain, so a search for Plain also finds
// a Special, but not the other way round.
class Plain : public engine::Behaviour {};
class Special : public Plain {};

class GameObjectTest : public EngineFixture {
 protected:
  // The list is cleared after the base fixture is up, so a test starts without entries left by an
  // earlier one.
  void SetUp() override {
    EngineFixture::SetUp();
    g_hooks.clear();
  }
  // The exchange returns the list and leaves an empty one behind. Calling it without using the
  // result discards the hooks of the setup phase.
  std::vector<std::string> TakeHooks() { return std::exchange(g_hooks, {}); }
};

// Awake and OnEnable are logged before any frame runs, inside AddComponent. Start waits for the
// first frame, and the second frame shows that it does not repeat.
TEST_F(GameObjectTest, AwakeAndOnEnableRunWhenAddedToActiveObjectAndStartBeforeFirstUpdate) {
  auto* go = CreateObject("A");
  go->AddComponent<Recorder>();
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:Awake", "A.R:OnEnable"));
  Step();
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:Start", "A.R:Update", "A.R:LateUpdate"));
  Step();
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:Update", "A.R:LateUpdate"));
}

// The child's own flag stays on; the inactive parent alone holds Awake back, even across a whole
// frame.
TEST_F(GameObjectTest, InactiveObjectDefersAwakeUntilFirstActivation) {
  auto* parent = CreateObject("P");
  parent->SetActive(false);
  auto* child = CreateObject("C", parent);
  child->AddComponent<Recorder>();
  EXPECT_FALSE(child->activeInHierarchy());
  Step();
  EXPECT_THAT(TakeHooks(), IsEmpty());

  parent->SetActive(true);
  EXPECT_THAT(TakeHooks(), ElementsAre("C.R:Awake", "C.R:OnEnable"));
  parent->SetActive(false);
  parent->SetActive(true);
  // Awake only once; OnEnable on each activation.
  EXPECT_THAT(TakeHooks(), ElementsAre("C.R:OnDisable", "C.R:OnEnable"));
}

// Three children cover three states: A is enabled, B holds a disabled component, and C is switched
// off itself. Only A's recorder was enabled in the hierarchy, so it alone hears the root go off
// and on. C stays off afterwards because its own flag is still false.
TEST_F(GameObjectTest, DeactivatingParentDisablesOnlyActiveChildren) {
  auto* root = CreateObject("Root");
  auto* a = CreateObject("A", root);
  auto* b = CreateObject("B", root);
  a->AddComponent<Recorder>();
  auto* disabled = b->AddComponent<Recorder>();
  disabled->SetEnabled(false);
  auto* c = CreateObject("C", root);
  c->AddComponent<Recorder>();
  c->SetActive(false);
  TakeHooks();

  root->SetActive(false);
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:OnDisable"));
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_TRUE(a->activeSelf());

  root->SetActive(true);
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:OnEnable"));
  EXPECT_FALSE(c->activeInHierarchy());
}

// AddComponent has already run Awake and OnEnable by the time SetEnabled(false) is called, hence
// the OnDisable entry. The Start still owed is not lost over the two idle frames: it comes in the
// first frame after enabling.
TEST_F(GameObjectTest, DisabledComponentGetsAwakeButNoStartUntilEnabled) {
  auto* go = CreateObject("A");
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:Awake", "A.R:OnEnable", "A.R:OnDisable"));
  StepFrames(2);
  EXPECT_THAT(TakeHooks(), IsEmpty());
  r->SetEnabled(true);
  Step();
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:OnEnable", "A.R:Start", "A.R:Update", "A.R:LateUpdate"));
}

// Awake and OnEnable of the new recorder run inside the spawner's Update, because its object is
// active. The rest of that frame passes it by, LateUpdate included. In the next frame its Start
// comes before any Update, the older spawner's too.
TEST_F(GameObjectTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  auto* spawner = CreateObject("S")->AddComponent<Recorder>();
  bool spawned = false;
  spawner->onUpdate = [&](Recorder*) {
    if (spawned) return;
    spawned = true;
    CreateObject("New")->AddComponent<Recorder>();
  };
  TakeHooks();
  Step();
  EXPECT_THAT(TakeHooks(), ElementsAre("S.R:Start", "S.R:Update", "New.R:Awake", "New.R:OnEnable", "S.R:LateUpdate"));
  Step();
  EXPECT_THAT(TakeHooks(),
              ElementsAre("New.R:Start", "S.R:Update", "New.R:Update", "S.R:LateUpdate", "New.R:LateUpdate"));
}

TEST_F(GameObjectTest, UpdatesRunInCreationOrderAcrossObjects) {
  auto* first = CreateObject("First");
  auto* second = CreateObject("Second");
  second->AddComponent<Recorder>("x");
  first->AddComponent<Recorder>("y");  // added later, so it runs later
  second->AddComponent<Recorder>("z");
  TakeHooks();
  Step();
  auto hooks = TakeHooks();
  std::vector<std::string> updates;
  for (const auto& h : hooks) {
    // The colon matters: "First.y:LateUpdate" also ends in "Update" but not in ":Update", so late
    // updates are left out.
    if (h.ends_with(":Update")) updates.push_back(h);
  }
  EXPECT_THAT(updates, ElementsAre("Second.x:Update", "First.y:Update", "Second.z:Update"));
}

// A pending object still gets the full frame, Update and LateUpdate, before OnDisable and
// OnDestroy. Its component's Ref empties along with the object's.
TEST_F(GameObjectTest, DestroyTakesEffectAtEndOfFrameAndRefReadsNullAfter) {
  auto* go = CreateObject("A");
  auto* r = go->AddComponent<Recorder>();
  engine::Ref<engine::GameObject> goRef = go;
  engine::Ref<Recorder> compRef = r;
  Step();
  TakeHooks();

  engine::Destroy(go);
  EXPECT_TRUE(goRef);  // still there until the frame ends
  EXPECT_TRUE(go->IsDestroyPending());
  Step();
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:Update", "A.R:LateUpdate", "A.R:OnDisable", "A.R:OnDestroy"));
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(compRef);
  EXPECT_TRUE(goRef == nullptr);
  EXPECT_TRUE(goRef.IsDestroyed());
  EXPECT_EQ(engine().gameObjectCount(), 0u);
}

// The hooks come in two passes over the tree: OnDisable for parent and child first, then OnDestroy
// for both. An OnDestroy hook therefore runs when the whole tree is already disabled.
TEST_F(GameObjectTest, DestroyImmediateTakesEffectAtOnceWithChildren) {
  auto* root = CreateObject("Root");
  auto* child = CreateObject("Child", root);
  root->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  engine::Ref<engine::GameObject> childRef = child;
  TakeHooks();

  engine::DestroyImmediate(root);
  EXPECT_THAT(TakeHooks(),
              ElementsAre("Root.R:OnDisable", "Child.R:OnDisable", "Root.R:OnDestroy", "Child.R:OnDestroy"));
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine::GameObject::Find("Child"), nullptr);
  Step();
  EXPECT_THAT(TakeHooks(), IsEmpty());
}

// Bar is already part of the destruction when the page's OnDestroy reparents it, so the move does
// not save it. Home must drop it from its children again, or later walks over Home, such as the
// lookup and the final DestroyImmediate below, would reach a destroyed object.
TEST_F(GameObjectTest, AChildAHookMovesAwayWhileItsParentIsDestroyedLeavesItsNewParent) {
  auto* page = CreateObject("Page");
  auto* bar = CreateObject("Bar", page);
  auto* home = CreateObject("Home");
  bar->AddComponent<Recorder>();
  engine::Ref<engine::GameObject> barRef = bar;
  // The page's OnDestroy sends the shared bar home, as a page's leave code may.
  page->AddComponent<Recorder>()->onDestroy = [bar, home](Recorder*) { bar->transform()->SetParent(home->transform(), false); };
  TakeHooks();

  engine::DestroyImmediate(page);
  EXPECT_FALSE(barRef);
  EXPECT_EQ(home->transform()->childCount(), 0);
  EXPECT_THAT(home->GetComponentsInChildren<Recorder>(), IsEmpty());
  Step();
  engine::DestroyImmediate(home);
  EXPECT_EQ(engine().gameObjectCount(), 0u);
}

// Four frames of 0.1 reach 0.4, short of the 0.5 delay; the fifth reaches it and the object is
// gone when that frame ends.
TEST_F(GameObjectTest, DestroyWithDelayUsesScaledTime) {
  engine::Ref<engine::GameObject> go = CreateObject("A");
  engine::Destroy(go.get(), 0.5f);
  StepFrames(4, 0.1);
  EXPECT_TRUE(go);
  Step(0.1);
  EXPECT_FALSE(go);
}

// Destroying one component runs its closing hooks and takes it off the object, which lives on. The
// same call on the Transform is refused with a logged error, so transform() stays non-null for a
// live object.
TEST_F(GameObjectTest, DestroyingComponentLeavesObjectAndTransformCannotBeDestroyed) {
  auto* go = CreateObject("A");
  auto* r = go->AddComponent<Recorder>();
  engine::Ref<Recorder> ref = r;
  TakeHooks();
  engine::DestroyImmediate(r);
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:OnDisable", "A.R:OnDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);

  engine::DestroyImmediate(go->transform());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Transform"));
  EXPECT_NE(go->transform(), nullptr);
  EXPECT_FALSE(go->transform()->IsDestroyed());
}

// The frame must survive an object vanishing in the middle of its update pass: A gets no
// LateUpdate, while B, next in line, is neither skipped nor run twice.
TEST_F(GameObjectTest, HookMayDestroyItsOwnObjectImmediately) {
  auto* r = CreateObject("A")->AddComponent<Recorder>();
  r->onUpdate = [](Recorder* self) { engine::DestroyImmediate(self->gameObject()); };
  auto* other = CreateObject("B")->AddComponent<Recorder>();
  engine::Ref<Recorder> otherRef = other;
  TakeHooks();
  Step();
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:Start", "B.R:Start", "A.R:Update", "A.R:OnDisable", "A.R:OnDestroy",
                                       "B.R:Update", "B.R:LateUpdate"));
  EXPECT_TRUE(otherRef);
}

// OnDestroy is the counterpart of Awake. The recorder never woke, so it has nothing to undo and
// hears nothing.
TEST_F(GameObjectTest, NeverActivatedObjectGetsNoOnDestroy) {
  auto* go = CreateObject("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  engine::DestroyImmediate(go);
  EXPECT_THAT(TakeHooks(), IsEmpty());
}

TEST_F(GameObjectTest, ActivationBatchDefersAwakeUntilTreeIsBuilt) {
  std::vector<std::string> seenInAwake;
  {
    engine::ActivationBatch batch;
    auto* root = CreateObject("Root");
    auto* r = root->AddComponent<Recorder>();
    // Setting the callback after AddComponent works here only because the open batch holds Awake
    // back. Without the batch, Awake would already have run with an empty onAwake.
    r->onAwake = [&](Recorder* self) {
      // The whole tree exists when the first Awake runs.
      auto* child = self->transform()->Find("Child");
      seenInAwake.push_back(child ? "child" : "none");
    };
    auto* child = CreateObject("Child", root);
    child->AddComponent<Recorder>();
    auto* hidden = CreateObject("Hidden", root);
    hidden->AddComponent<Recorder>();
    // Switched off before the batch closes, so Hidden is missing from the released hooks although
    // it was active when its recorder was added.
    hidden->SetActive(false);
    EXPECT_THAT(g_hooks, IsEmpty());
    {
      engine::ActivationBatch nested;
    }
    EXPECT_THAT(g_hooks, IsEmpty());  // only the outermost batch releases
  }
  // Release goes object by object, parent first, with Awake and OnEnable paired for each one, not
  // all Awakes before all OnEnables.
  EXPECT_THAT(TakeHooks(), ElementsAre("Root.R:Awake", "Root.R:OnEnable", "Child.R:Awake", "Child.R:OnEnable"));
  EXPECT_THAT(seenInAwake, ElementsAre("child"));
}

// The tree is Root (Plain), A (no extra component), B (Special). Since a Special is also a Plain,
// searches for Plain can match at both ends, which makes the direction of the walk visible in the
// results.
TEST_F(GameObjectTest, LookupsHonourIncludeInactive) {
  auto* root = CreateObject("Root");
  auto* a = CreateObject("A", root);
  auto* b = CreateObject("B", a);
  auto* special = b->AddComponent<Special>();
  auto* plain = root->AddComponent<Plain>();

  EXPECT_EQ(root->GetComponent<Plain>(), plain);
  EXPECT_EQ(root->GetComponentInChildren<Special>(), special);
  EXPECT_EQ(b->GetComponentInParent<Plain>(), special);  // nearest first, itself included
  EXPECT_THAT(root->GetComponentsInChildren<Plain>(), ElementsAre(plain, special));
  EXPECT_THAT(b->GetComponentsInParent<Plain>(), ElementsAre(special, plain));

  // This also takes B out of the active hierarchy. Walking down stops at A, while walking up from
  // B passes over both and still reaches Root.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Special>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Special>(true), special);
  EXPECT_EQ(b->GetComponentInParent<Plain>(), plain);  // inactive B and A are skipped
  EXPECT_EQ(b->GetComponentInParent<Plain>(true), special);
  EXPECT_EQ(engine::FindObjectOfType<Special>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Special>(true), special);
  EXPECT_THAT(engine::FindObjectsOfType<Plain>(), ElementsAre(plain));
}

// A search that found nothing is kept until something appears: each way an
// object of the type can come within reach ends it.
TEST_F(GameObjectTest, ASearchThatFoundNothingFindsWhatAppearsAfterIt) {
  // When setUp returns null, the test itself adds the component to "Holder" after the miss, and
  // appear is not called. Otherwise setUp returns a Special that exists but is out of reach, and
  // appear must be set.
  struct Case {
    const char* how;
    std::function<Special*()> setUp;  // before the miss
    std::function<void(Special*)> appear;  // after it
  };
  const std::vector<Case> cases = {
      {"added to an active object",
       [this] {
         CreateObject("Holder");
         return static_cast<Special*>(nullptr);
       },
       nullptr},
      {"its inactive object activated",
       [this] {
         auto* go = CreateObject("Holder");
         go->SetActive(false);
         return go->AddComponent<Special>();
       },
       [](Special* s) { s->gameObject()->SetActive(true); }},
      {"an inactive parent activated",
       [this] {
         auto* parent = CreateObject("Parent");
         auto* go = CreateObject("Holder", parent);
         parent->SetActive(false);
         return go->AddComponent<Special>();
       },
       [](Special* s) { s->transform()->parent()->gameObject()->SetActive(true); }},
      {"moved from under an inactive parent",
       [this] {
         auto* parent = CreateObject("Parent");
         auto* go = CreateObject("Holder", parent);
         parent->SetActive(false);
         return go->AddComponent<Special>();
       },
       [](Special* s) { s->transform()->SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Destroying the roots removes the Special of the previous case, which would otherwise be
    // found where a miss is expected.
    for (engine::GameObject* go : engine::Engine::Current()->GetRootGameObjects(engine::Engine::Current()->activeSceneHandle())) engine::DestroyImmediate(go);
    Special* special = c.setUp();
    // The first search walks the objects and stores the current appearance count. The second finds
    // the count unchanged and answers null from it, without a walk.
    EXPECT_EQ(engine::FindObjectOfType<Special>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Special>(), nullptr);  // asked again while nothing changed
    if (special == nullptr) {
      special = engine::GameObject::Find("Holder")->AddComponent<Special>();
    } else {
      // Misses are remembered separately for the two values of includeInactive, so the miss just
      // stored for active objects must not hide the inactive one here.
      EXPECT_EQ(engine::FindObjectOfType<Special>(true), special);
      c.appear(special);
    }
    // Activation and reparenting add no component, so they pass only if the count also rises when
    // an object becomes active in the hierarchy.
    EXPECT_EQ(engine::FindObjectOfType<Special>(), special);
    EXPECT_EQ(engine::FindObjectOfType<Plain>(), special);
  }

  // Searches of inactive objects too miss until a component is added anywhere.
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(true), nullptr);
  // Creating the object adds a Transform, which already raises the count and outdates the miss
  // above. The recorder is then found only by the search that includes inactive objects.
  auto* hidden = CreateObject("Hidden");
  hidden->SetActive(false);
  auto* recorder = hidden->AddComponent<Recorder>();
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(true), recorder);
}

// A second base puts the searched type at an offset inside the component; the
// class's answer, learnt at the first search, is the same at every later one.
class Tagged {
 public:
  virtual ~Tagged() = default;
  // Reading this value back through a found pointer checks the offset: a pointer not moved to the
  // Tagged part would read other bytes of the component.
  int32_t tag = 7;
};
// Behaviour comes first, so the Tagged part lies further inside the object and its address differs
// from the component's.
class TaggedBehaviour : public engine::Behaviour, public Tagged {};
class OtherTagged : public Special, public Tagged {};

// One searched type meets several component classes, each with its own answer: an offset for some,
// "not a T" for others. Later rounds repeat the questions when the answers are already stored, and
// must agree with the first.
TEST_F(GameObjectTest, LookupsThroughASecondBaseGiveThatBase) {
  auto* go = CreateObject("Holder");
  auto* plain = go->AddComponent<Plain>();
  auto* tagged = go->AddComponent<TaggedBehaviour>();
  auto* other = CreateObject("Other")->AddComponent<OtherTagged>();
  for (int32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(go->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
    EXPECT_EQ(go->GetComponent<Plain>(), plain);
    // A negative answer is stored too, so the repeated rounds get null from the table instead of
    // from a new dynamic_cast.
    EXPECT_EQ(go->GetComponent<Special>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Behaviour>(), plain);
    EXPECT_EQ(other->gameObject()->GetComponent<Tagged>(), static_cast<Tagged*>(other));
    EXPECT_EQ(other->gameObject()->GetComponent<Plain>(), static_cast<Plain*>(other));
    EXPECT_EQ(go->GetComponent<Tagged>()->tag, 7);
    EXPECT_THAT(engine::FindObjectsOfType<Tagged>(), ElementsAre(static_cast<Tagged*>(tagged), static_cast<Tagged*>(other)));
    // For Component itself the cast returns its argument directly, without a table, so the
    // Transform is listed first, followed by the others in the order they were added.
    EXPECT_THAT(go->GetComponents<engine::Component>(), ElementsAre(go->transform(), plain, tagged));
  }
}

// More classes than a type's table of learnt casts holds: the ones it has no
// room for are cast each time, and every answer stays right.
template <int N>
class Numbered : public Plain {};
template <int N>
class NumberedTagged : public Special, public Tagged {};

// Even numbers are also Special and Tagged, odd ones just Plain, so hits and misses alternate and
// compete for the same table.
template <int N>
void AddOneNumbered(engine::GameObject* go) {
  // Through the untyped overload: one instantiation per class is what costs
  // this file its compile time.
  if constexpr (N % 2 == 0) {
    go->AddComponent(std::unique_ptr<engine::Component>(new NumberedTagged<N>));
  } else {
    go->AddComponent(std::unique_ptr<engine::Component>(new Numbered<N>));
  }
}
// In chunks of a hundred: one fold over a thousand calls passes clang's
// nesting limit.
constexpr int kChunk = 100;
// Base shifts the sequence 0..99 to the chunk's own range: Base 300 with N 5 adds class 305.
template <int Base, int... N>
void AddNumberedFrom(engine::GameObject* go, std::integer_sequence<int, N...>) {
  (AddOneNumbered<Base + N>(go), ...);
}
// Chunks 0 to 10 give the bases 0, 100, up to 1000. The comma folds run left to right, so the
// components are added in ascending number.
template <int... Chunk>
void AddNumbered(engine::GameObject* go, std::integer_sequence<int, Chunk...>) {
  (AddNumberedFrom<Chunk * kChunk>(go, std::make_integer_sequence<int, kChunk>{}), ...);
}

// Each searched type has its own table of 1024 slots, so at least 76 of the 1100 classes find no
// place in it. Those take the dynamic_cast path in every round.
TEST_F(GameObjectTest, LookupsStayRightWithMoreClassesThanTheTableHolds) {
  constexpr int kClasses = 1100;
  // The division into chunks would drop a remainder without notice: 1150 classes would yield 11
  // chunks and just 1100 components.
  static_assert(kClasses % kChunk == 0);
  auto* go = CreateObject("Many");
  AddNumbered(go, std::make_integer_sequence<int, kClasses / kChunk>{});
  const auto& components = go->components();
  ASSERT_EQ(components.size(), static_cast<size_t>(kClasses) + 1);
  for (int32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    size_t tagged = 0, special = 0, plain = 0, wrong = 0;
    // Index 0 is the object's Transform, which accounts for the extra one in the size check, so
    // class N sits at index N + 1.
    for (size_t i = 1; i < components.size(); ++i) {
      engine::Component* c = components[i].get();
      auto* asTagged = engine::detail::ComponentCast<Tagged>(c);
      auto* asSpecial = engine::detail::ComponentCast<Special>(c);
      auto* asPlain = engine::detail::ComponentCast<Plain>(c);
      // A plain dynamic_cast is the reference. Comparing pointers, not just null against non-null,
      // also catches a wrong offset.
      if (asTagged != dynamic_cast<Tagged*>(c) || asSpecial != dynamic_cast<Special*>(c) ||
          asPlain != dynamic_cast<Plain*>(c)) {
        ++wrong;
      }
      tagged += asTagged != nullptr;
      special += asSpecial != nullptr;
      plain += asPlain != nullptr;
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(tagged, static_cast<size_t>(kClasses / 2));
    EXPECT_EQ(special, static_cast<size_t>(kClasses / 2));
    EXPECT_EQ(plain, static_cast<size_t>(kClasses));
    EXPECT_EQ(go->GetComponents<Tagged>().size(), static_cast<size_t>(kClasses / 2));
    // Class 0 is even and was added first, so it is the first Tagged. The inner cast goes down to
    // the concrete class, so that the outer one can apply the right offset.
    EXPECT_EQ(go->GetComponent<Tagged>(), static_cast<Tagged*>(static_cast<NumberedTagged<0>*>(components[1].get())));
    EXPECT_EQ(go->GetComponent<Tagged>()->tag, 7);
  }
}

// Two objects share the name "Button", one nested and one a root. A path without a leading slash
// may begin below a root, as "Panel/Button" does; the slash rules that out.
TEST_F(GameObjectTest, FindByNamePathAndTag) {
  auto* ui = CreateObject("UI");
  auto* panel = CreateObject("Panel", ui);
  auto* button = CreateObject("Button", panel);
  button->SetTag("Player");
  auto* other = CreateObject("Button");

  EXPECT_EQ(engine::GameObject::Find("Panel"), panel);
  EXPECT_EQ(engine::GameObject::Find("UI/Panel/Button"), button);
  EXPECT_EQ(engine::GameObject::Find("/UI/Panel/Button"), button);
  EXPECT_EQ(engine::GameObject::Find("/Panel/Button"), nullptr);  // Panel is not a root
  EXPECT_EQ(engine::GameObject::Find("Panel/Button"), button);
  EXPECT_EQ(engine::GameObject::Find("UI/Missing"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Button"), button);  // first in creation order
  EXPECT_EQ(engine::GameObject::FindWithTag("Player"), button);

  // Switching off Panel hides the nested Button from searches by path, name and tag. The search by
  // name does not give up there but goes on to the other Button.
  panel->SetActive(false);
  EXPECT_EQ(engine::GameObject::Find("UI/Panel/Button"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Button"), other);
  EXPECT_EQ(engine::GameObject::FindWithTag("Player"), nullptr);
}

// 32 and -1 lie just outside the two ends of the range. Both leave the earlier 5 in place and log
// one error each.
TEST_F(GameObjectTest, LayerOutsideRangeIsRefused) {
  auto* go = CreateObject("A");
  go->SetLayer(5);
  go->SetLayer(32);
  go->SetLayer(-1);
  EXPECT_EQ(go->layer(), 5);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "layer"), 2u);
}

// The exception ends just the hook that threw it. Good still updates, and Bad itself stays in the
// loop and gets its LateUpdate.
TEST_F(GameObjectTest, ExceptionInHookIsLoggedAndOthersStillRun) {
  auto* bad = CreateObject("Bad")->AddComponent<Recorder>();
  bad->onUpdate = [](Recorder*) { throw std::runtime_error("boom"); };
  CreateObject("Good")->AddComponent<Recorder>();
  TakeHooks();
  Step();
  EXPECT_THAT(TakeHooks(), ElementsAre("Bad.R:Start", "Good.R:Start", "Bad.R:Update", "Good.R:Update",
                                       "Bad.R:LateUpdate", "Good.R:LateUpdate"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "boom"));
}

TEST_F(GameObjectTest, SceneHandleFollowsRoot) {
  engine().SetActiveSceneHandle(7);
  auto* root = CreateObject("Root");
  auto* child = CreateObject("Child", root);
  EXPECT_EQ(child->sceneHandle(), 7);
  // Set on the root alone; the child reports 9 because it asks its root. When unparented below, it
  // becomes a root with handle 9, not with the active scene's 7.
  root->SetSceneHandle(9);
  EXPECT_EQ(child->sceneHandle(), 9);
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(child->sceneHandle(), 9);  // an unparented object stays in its scene
  EXPECT_THAT(engine().GetRootGameObjects(9), ElementsAre(root, child));
}

// While the object is inactive, SetEnabled changes the flag without running hooks, so the three
// toggles leave nothing to catch up on. Only the last value, disabled, counts at activation.
TEST_F(GameObjectTest, EnabledFlagOnInactiveObjectTakesEffectOnActivation) {
  auto* go = CreateObject("A");
  auto* r = go->AddComponent<Recorder>();
  go->SetActive(false);
  TakeHooks();
  r->SetEnabled(false);
  r->SetEnabled(true);
  r->SetEnabled(false);
  EXPECT_THAT(TakeHooks(), IsEmpty());
  go->SetActive(true);
  EXPECT_THAT(TakeHooks(), IsEmpty());  // still disabled
  EXPECT_FALSE(r->isActiveAndEnabled());
  r->SetEnabled(true);
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:OnEnable"));
}

TEST_F(GameObjectTest, AssetObjectsReadDestroyedAtEndOfFrame) {
  class Asset : public engine::Object {
   public:
    Asset() : Object("asset") {}
  };
  // The asset lives on the test's stack and its memory outlasts the Step. The Ref empties because
  // the object is marked destroyed, not because its storage is gone.
  Asset asset;
  engine::Ref<Asset> ref = &asset;
  engine::Destroy(&asset);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(GameObjectTest, InstanceIdsAreUniqueAndRestartPerEngine) {
  auto* a = CreateObject("A");
  auto* b = CreateObject("B");
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  EXPECT_NE(a->GetInstanceID(), a->transform()->GetInstanceID());
  // The number is copied because Restart ends the engine that owns a. The new engine's first
  // object then gets the same id, since the ids are handed out from the start again.
  int32_t first = a->GetInstanceID();
  Restart();
  EXPECT_EQ(CreateObject("A")->GetInstanceID(), first);
}

// Shutting down the engine closes live objects like an ordinary destruction, OnDisable before
// OnDestroy. The count is then read from the new engine, which starts empty.
TEST_F(GameObjectTest, TeardownRunsDestroyHooks) {
  CreateObject("A")->AddComponent<Recorder>();
  TakeHooks();
  harness().Restart();
  EXPECT_THAT(TakeHooks(), ElementsAre("A.R:OnDisable", "A.R:OnDestroy"));
  EXPECT_EQ(engine().gameObjectCount(), 0u);
}

}  // namespace
