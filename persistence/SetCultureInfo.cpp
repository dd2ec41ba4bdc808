#include "persistence/SetCultureInfo.h"

#include <clocale>
#include <locale>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SetCultureInfo, engine::Behaviour);

void SetCultureInfo::ApplyInvariantCulture() {
  // The global locale is process-wide: every thread formats with it.
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
}

void SetCultureInfo::Awake() { ApplyInvariantCulture(); }

void SetCultureInfo::Start() { engine::Object::Destroy(this); }
