/*
 * Gives loader tests a set of registered behaviours that record what happened to them, and a
 * fixture that points the engine at a fresh folder of files. Tests write files with `Write`; the
 * components expose the loadable values through `Fields`, and the hooks of `Clicker` and `Mover`
 * append "hook name" lines to the one list in `Events()`. That list is shared, so `SetUp` empties
 * it before each test.
 */
#pragma once
// Components and helpers shared by the scene, template and resource tests.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "testing/EngineFixture.h"

namespace loadertest {

// What the hooks saw, in the order they ran.
inline std::vector<std::string>& Events() {
  // A static local of an inline function is one object for the whole program, so sources that
  // include this header append to the same list.
  static std::vector<std::string> events;
  return events;
}

enum class Lane { Left, Right, Centre };

class Clicker : public engine::Behaviour {
 public:
  std::string label;
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v.Field("label", label);
  }
  void Awake() override { Events().push_back("Awake " + gameObject()->name()); }
  void OnEnable() override { Events().push_back("OnEnable " + gameObject()->name()); }
  void OnDestroy() override { Events().push_back("OnDestroy " + gameObject()->name()); }
};

// Inherits the fields and hooks unchanged, so its log lines read just like a `Clicker`'s; only the
// registered type differs.
class FancyClicker : public Clicker {};

struct Waypoint {
  engine::Vector3 at;
  float wait = 0;
  void Fields(engine::FieldVisitor& v) {
    v.Field("at", at);
    v.Field("wait", wait);
  }
};

class Mover : public engine::Behaviour {
 public:
  float speed = 1;
  Lane side = Lane::Left;
  std::vector<Waypoint> route;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Clicker> button;
  std::vector<engine::Ref<Clicker>> buttons;
  engine::Ref<engine::Transform> anchor;
  // Left out of `Fields`, so a visitor never touches it and only `Awake` changes it.
  bool refsSetAtAwake = false;

  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v.Field("speed", speed);
    v.Field("side", side);
    v.Field("route", route);
    v.Field("target", target);
    v.Field("button", button);
    v.Field("buttons", buttons);
    v.Field("anchor", anchor);
  }
  void Awake() override {
    // Either reference is enough; `buttons` and `anchor` are not looked at.
    refsSetAtAwake = target || button;
    Events().push_back("Awake " + gameObject()->name());
  }
  void OnEnable() override { Events().push_back("OnEnable " + gameObject()->name()); }
  void OnDestroy() override { Events().push_back("OnDestroy " + gameObject()->name()); }
};

// Loads another scene from its own Update, as game code does.
class SceneSwitcher : public engine::Behaviour {
 public:
  std::string next;
  bool requested = false;
  bool accepted = false;
  void Fields(engine::FieldVisitor& v) override { v.Field("next", next); }
  void Update() override;
};

}  // namespace loadertest

ENGINE_REGISTER_TYPE(loadertest::Clicker, engine::Behaviour);
ENGINE_REGISTER_TYPE(loadertest::FancyClicker, loadertest::Clicker);
ENGINE_REGISTER_TYPE(loadertest::Mover, engine::Behaviour);
ENGINE_REGISTER_TYPE(loadertest::SceneSwitcher, engine::Behaviour);
ENGINE_REGISTER_ENUM(loadertest::Lane, Left, Right, Centre);

// A fresh engine with its own data folder.
class LoaderFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Cleared after the base set-up, which also drops entries left from an earlier test's
    // teardown.
    loadertest::Events().clear();
    dataRoot_ = std::filesystem::path(persistentPath()) / "packaged";
    std::filesystem::create_directories(dataRoot_);
    engine::Resources::SetDataRoot(dataRoot_.string());
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = dataRoot_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line endings exactly as given. The temporary stream closes at the end of
    // the statement, so the text is flushed before a test loads it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
  }

  std::filesystem::path dataRoot_;
};
