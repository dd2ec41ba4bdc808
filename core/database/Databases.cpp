// The database types' registrations and the shared parts of the databases.
#include <cctype>

#include "core/database/DatabaseHandler.h"
#include "core/database/DictionaryDatabaseHandler.h"
#include "core/database/SpriteDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

std::string DatabaseKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

void DictionaryDatabaseHandler::Initialize() {
  if (loaded_.empty()) {
    for (const std::string& path : resources) {
      std::shared_ptr<IDatabase> database = engine::Resources::Load<IDatabase>(path);
      if (!database) {
        engine::Debug::LogError("DictionaryDatabaseHandler: '" + path + "' is no database; skipped");
        continue;
      }
      loaded_.push_back(std::move(database));
    }
  }
  for (const std::shared_ptr<IDatabase>& database : loaded_) database->Initialize();
}

namespace {
engine::Ref<DatabaseHandler> instance;
void EnsureResetHook() {
  static const bool registered = (engine::OnEngineReset([] { instance.Reset(); }), true);
  (void)registered;
}
}  // namespace

DatabaseHandler* DatabaseHandler::Instance() {
  EnsureResetHook();
  return instance.get();
}

void DatabaseHandler::Awake() {
  EnsureResetHook();
  if (DatabaseHandler* live = instance.get(); live != nullptr && live != this) {
    // The live handler's indexes stay as they are.
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  holder_ = engine::Resources::Load<DictionaryDatabaseHandler>(databaseHolder);
  if (!holder_) {
    engine::Debug::LogError("DatabaseHandler: no database list at '" + databaseHolder + "'");
    return;
  }
  holder_->Initialize();
}

void DatabaseHandler::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void DatabaseHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("databaseHolder", databaseHolder);
}

ENGINE_REGISTER_TYPE(IDatabase);
ENGINE_REGISTER_TYPE(DictionaryDatabaseHandler, IDatabase);
ENGINE_REGISTER_TYPE(SpriteDatabase, IDatabase);
ENGINE_REGISTER_TYPE(DatabaseHandler, engine::Component);
