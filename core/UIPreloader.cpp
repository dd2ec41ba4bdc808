/*
 * Runs the start-up from the preloader screen to the sign-in. Awake sets up the screen and records
 * the active scene, Start picks a host and gives it the LoadLevel routine, and Update turns the
 * loading icon. LoadLevel works through numbered steps with frame-end waits between them, and
 * calls other areas through the shared services, testing each function before the call. It holds
 * the preloader by a reference that may become empty, so it copies the values it needs to the end.
 */
#include "core/UIPreloader.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

namespace {
constexpr const char* kPreloaderScene = "preloader";
constexpr const char* kMainScene = "main";


// The comma expression registers the callback during static initialisation and gives the variable
// its value, true. The statics outlive an engine reset, so they are put back by hand.
bool registeredReset = (engine::OnEngineReset([] {
                          UIPreloader::ResetServices();
                          UIPreloader::isHighQuality = false;
                          UIPreloader::preloading = false;
                          UIPreloader::loadingRotZ = 0.0f;
                          UIPreloader::ResetLoadStep();
                        }),
                        true);

engine::AnimationState* LoaderState(const engine::Ref<UIPreloader>& self, const std::string& clip) {
  if (!self) return nullptr;
  engine::Animation* animation = self->loader.get();
  return animation != nullptr ? animation->GetState(clip) : nullptr;
}

// Does nothing when the preloader, its animation or the clip's state is gone, so the routine can
// report progress without checks of its own.
void SetProgress(const engine::Ref<UIPreloader>& self, const std::string& clip, float value) {
  if (engine::AnimationState* state = LoaderState(self, clip)) state->SetNormalizedTime(value);
}
}  // namespace

UIPreloader::Services& UIPreloader::services() {
  (void)registeredReset;
  static Services s;
  return s;
}

// Assigns in place: references from services() stay valid, but their functions become empty.
void UIPreloader::ResetServices() { services() = Services{}; }

void UIPreloader::Awake() {
  engine::Screen::SetFullScreen(true);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  strSceneNameLoaded = engine::SceneManager::GetActiveScene().name();
  engine::Application::SetTargetFrameRate(60);
  isHighQuality = true;
  if (engine::Animation* animation = loader.get()) {
    if (animation->clip()) loaderClip = animation->clip()->name;
  }
}

void UIPreloader::Start() {
  // The loader's clip may be set up after this component was created.
  if (loaderClip.empty()) {
    if (engine::Animation* animation = loader.get()) {
      if (animation->clip()) loaderClip = animation->clip()->name;
    }
  }
  if (TimeManager* clock = TimeManager::Instance()) clock->avoidApplicationPause = true;
  if (engine::GameObject* leftOver = engine::GameObject::Find(kLeftOverHolderName)) {
    if (services().hideWaitingPanel) services().hideWaitingPanel();
    engine::Object::DestroyImmediate(leftOver);
  }
  engine::Component* host = services().routineHost ? services().routineHost() : nullptr;
  if (host == nullptr) {
    // Without a server connection the preloader hosts the routine itself;
    // it ends in the frame that destroys the preloader either way.
    engine::Debug::LogWarning("UIPreloader: no server connection to host the loading routine");
    host = this;
  }
  host->StartRoutine(LoadLevel(this));
}

void UIPreloader::Update() {
  engine::GameObject* icon = loadingIcon.get();
  if (icon == nullptr || !icon->activeInHierarchy()) return;
  // A 0.1 second frame adds 15 degrees. The fmod limits the step of one frame, not the sum.
  loadingRotZ += std::fmod(TimeManager::deltaTime() * 150.0f, 360.0f);
  icon->transform()->SetEulerAngles(engine::Vector3(0.0f, 0.0f, -loadingRotZ));
}

void UIPreloader::OnDestroy() { preloading = false; }

engine::Routine UIPreloader::LoadLevel(engine::Ref<UIPreloader> self) {
  // Copies: the preloader may be destroyed while the routine runs.
  const std::string clip = self ? self->loaderClip : std::string();
  const std::string sceneAtStart = self ? self->strSceneNameLoaded : std::string();

  loadStep_ = 1;
  preloading = true;
  engine::Debug::Log("Preloader: waiting for the configuration");
  if (self && self->loader) {
    self->loader->Play(clip);
    if (engine::AnimationState* state = LoaderState(self, clip)) {
      // At speed 0 the clip does not advance by itself; SetProgress moves it, so it serves as a
      // progress bar.
      state->speed = 0.0f;
      state->SetNormalizedTime(0.0f);
    }
  }
  co_await engine::EndOfFrame{};

  loadStep_ = 2;
  for (;;) {
    // Looked up again on every pass, so a service filled in during the wait is noticed.
    const auto& ready = services().configurationReady;
    if (ready && ready()) break;
    co_await engine::EndOfFrame{};
  }
  engine::Debug::Log("Preloader: configuration ready");

  loadStep_ = 3;
  {
    Services& s = services();
    // Without socialPlatformIsLoggedIn the player counts as not signed in, so the sign-in starts.
    if (s.socialPlatformPresent && s.socialPlatformPresent() &&
        !(s.socialPlatformIsLoggedIn && s.socialPlatformIsLoggedIn())) {
      if (s.socialPlatformInitialize) s.socialPlatformInitialize();
      if (s.socialPlatformPreloaderLogin) s.socialPlatformPreloaderLogin();
    }
    if (s.facebookInitialize) s.facebookInitialize();
  }
  engine::Debug::Log("Preloader: platform sign-ins started");
  co_await engine::EndOfFrame{};

  loadStep_ = 4;
  if (sceneAtStart == kPreloaderScene) {
    engine::Debug::Log("Preloader: loading scene main");
    std::shared_ptr<engine::SceneOperation> load =
        engine::SceneManager::LoadSceneAsync(kMainScene, engine::LoadSceneMode::Additive);
    while (!load->isDone()) {
      SetProgress(self, clip, load->progress());
      co_await engine::EndOfFrame{};
    }
    // A failed load is logged, and the routine still goes on to the session and the sign-in.
    if (load->failed()) engine::Debug::LogError("Preloader: scene main failed to load: " + load->error());
  }
  SetProgress(self, clip, 1.0f);
  co_await engine::EndOfFrame{};

  loadStep_ = 5;
  // Comes after the load of main, which can bring the game controller, and before the sign-in,
  // which expects an open session. An unset service and a false result log the same error, and
  // neither stops the routine.
  if (!services().openSession || !services().openSession()) {
    engine::Debug::LogError("Preloader: no game controller to open the session");
  }
  engine::Debug::Log("Preloader: signing in with the last used credentials");
  if (services().loginWithLastUsedCredentials) services().loginWithLastUsedCredentials(true);
  preloading = false;
  if (services().requestUnloadUnusedAssetsNow) services().requestUnloadUnusedAssetsNow(false);
  if (self) {
    engine::Transform* parent = self->transform()->parent();
    // The parent holds the whole preloader screen, so it is destroyed when there is one. No wait
    // follows, so the remaining lines still run when the preloader hosts the routine.
    engine::Object::Destroy(parent != nullptr ? parent->gameObject() : self->gameObject());
  }
  engine::Debug::Log("Preloader: done");
  loadStep_ = kLoadStepDone;
}

void UIPreloader::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("loadingIcon", loadingIcon);
  visitor.Field("loader", loader);
}

ENGINE_REGISTER_TYPE(UIPreloader, engine::Component);
