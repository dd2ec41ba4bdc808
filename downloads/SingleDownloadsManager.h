#pragma once
// A feature download manager that keeps its one instance: the newest created wins, and without
// one the first found in the loaded scenes is kept.

#include <mutex>

#include "downloads/DownloadsBaseManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

template <class T>
class SingleDownloadsManager : public DownloadsBaseManager {
 public:
  static T* Get() {
    EnsureResetHook();
    if (T* kept = instance_.get()) return kept;
    instance_ = engine::FindObjectOfType<T>();
    return instance_.get();
  }

  void Awake() override {
    EnsureResetHook();
    instance_ = static_cast<T*>(this);
    DownloadsBaseManager::Awake();
  }
  void OnDestroy() override {
    if (instance_.get() == this) instance_.Reset();
    DownloadsBaseManager::OnDestroy();
  }

 private:
  static void EnsureResetHook() {
    static std::once_flag once;
    std::call_once(once, [] { engine::OnEngineReset([] { instance_.Reset(); }); });
  }
  static inline engine::Ref<T> instance_;
};
