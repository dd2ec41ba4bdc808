#pragma once
// The scene component that hands the game its asset databases. The first
// live handler wins; a later one removes its own object and leaves the shared
// indexes as they are (images added at run time stay).

#include <memory>
#include <string>

#include "core/database/DictionaryDatabaseHandler.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Ref.h"

class DatabaseHandler : public engine::MonoBehaviour {
 public:
  // The holder's data asset under data/resources/.
  std::string databaseHolder;

  static DatabaseHandler* Instance();

  // The handler's first database of type T; null, logged, without a handler.
  template <class T>
  static std::shared_ptr<T> GetDatabaseOfType() {
    DatabaseHandler* handler = Instance();
    if (handler == nullptr || !handler->holder_) {
      engine::Debug::LogError("DatabaseHandler: no databases yet");
      return nullptr;
    }
    return handler->holder_->GetDatabaseOfType<T>();
  }

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  std::shared_ptr<DictionaryDatabaseHandler> holder_;
};
