// The database types' registrations and the shared parts of the databases.
#include "core/database/DatabaseHandler.h"
#include "core/database/DictionaryDatabaseHandler.h"
#include "core/database/DailyDealItemDatabase.h"
#include "core/database/ReferenceHookSO.h"
#include "core/database/SpriteDatabase.h"
#include "core/database/UIElementsDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TemplateFlags.h"
#include "engine/TypeRegistry.h"
#include "platform/Utf8.h"

// Invariant rules for every letter, not only ASCII: item names come from the
// configuration too.
std::string DatabaseKey(const std::string& name) { return platform::Utf8::ToLower(name); }

// Keeps what follows the last slash: "a/b/Panel" gives "Panel", a name without a slash stays
// whole, and one that ends in a slash gives an empty name.
std::string DatabaseItemName(const engine::Template& item) {
  const std::string& name = item.name();
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

void VisitResources(engine::FieldVisitor& visitor, std::vector<std::shared_ptr<engine::Template>>& resources) {
  std::vector<std::string> names;
  // One function serves both directions. When writing, the names are gathered before the field is
  // visited, and a null entry becomes an empty name so that positions are kept.
  if (!visitor.IsReading()) {
    for (const auto& entry : resources) names.push_back(entry ? entry->name() : std::string());
  }
  visitor.Field("resources", names);
  if (!visitor.IsReading()) return;
  // Reading replaces the list. A name that loads no template is reported and left out, so the list
  // can end up shorter than the names.
  resources.clear();
  for (const std::string& name : names) {
    std::shared_ptr<engine::Template> loaded = engine::Template::Load(name);
    if (!loaded) {
      visitor.Error("no template '" + name + "'");
      continue;
    }
    resources.push_back(std::move(loaded));
  }
}

// Reads the index, not the authored list, so the result is empty until Initialize has run.
std::vector<std::string> UIElementsDatabase::GetElementsToInizializeOnStart() const {
  std::vector<std::string> names;
  for (const std::shared_ptr<engine::Template>& element : Indexed()) {
    if (engine::TemplateRootHasFlag(*element, "initializeOnStart")) names.push_back(DatabaseItemName(*element));
  }
  return names;
}

void DictionaryDatabaseHandler::Initialize() {
  // Databases are loaded only while none is held. A later call keeps the same objects but rebuilds
  // their indexes from the authored lists, which drops entries added at run time.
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
  // The static's initialiser runs once, so the reset callback is registered a single time however
  // often this is called. The comma expression only supplies a value to store.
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
  // A destroyed handler reads as null here, so a new one can take its place, for instance after a
  // scene change.
  if (DatabaseHandler* live = instance.get(); live != nullptr && live != this) {
    // The live handler's indexes stay as they are.
    engine::Object::Destroy(gameObject());
    return;
  }
  // Claimed before the list is loaded: a handler whose list is missing still counts as the live
  // one, and GetDatabaseOfType then logs and answers null.
  instance = this;
  holder_ = engine::Resources::Load<DictionaryDatabaseHandler>(databaseHolder);
  if (!holder_) {
    engine::Debug::LogError("DatabaseHandler: no database list at '" + databaseHolder + "'");
    return;
  }
  holder_->Initialize();
}

void DatabaseHandler::OnDestroy() {
  // A rejected second handler is destroyed too and must not clear the reference to the first.
  if (instance.get() == this) instance.Reset();
}

void DatabaseHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("databaseHolder", databaseHolder);
}

// The databases are registered under IDatabase, the type that Initialize asks Resources::Load for.
// ReferenceHookSO is no database and stands alone.
ENGINE_REGISTER_TYPE(IDatabase);
ENGINE_REGISTER_TYPE(DictionaryDatabaseHandler, IDatabase);
ENGINE_REGISTER_TYPE(SpriteDatabase, IDatabase);
ENGINE_REGISTER_TYPE(UIElementsDatabase, IDatabase);
ENGINE_REGISTER_TYPE(DailyDealItemDatabase, IDatabase);
ENGINE_REGISTER_TYPE(ReferenceHookSO);
ENGINE_REGISTER_TYPE(DatabaseHandler, engine::Component);
