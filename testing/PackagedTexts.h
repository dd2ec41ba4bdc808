#pragma once
// The packaged English texts, loaded as the client reads them: copied into the persistent folder
// and read by a language manager on the task executor, for tests that show words, not keys.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/TaskExecutorScript.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "persistence/LocalizationManager.h"
#include "testing/EngineFixture.h"

// The manager once its texts are read; null when none came within about three seconds.
inline LocalizationManager* LoadPackagedEnglishTexts(EngineHarness& harness) {
  engine::GameObject::Create("TaskExecutorScript")->AddComponent<TaskExecutorScript>();
  LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(engine::Resources::dataRoot()) / "config" / "en_text.json",
                fs::path(harness.persistentPath()) / "en_text.json", fs::copy_options::overwrite_existing);
  auto* texts = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
  for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
    harness.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return texts->TextCount() > 0 ? texts : nullptr;
}
