#include "match/keeper/GoalkeeperBehaviour.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::GoalkeeperBehaviour, engine::Component);

namespace Rerora::Goalkeeper {

void GoalkeeperBehaviour::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("model", model);
}

void GoalkeeperBehaviour::OnStartGame(GameplayManagerStateData& /*stateData*/) { rollbackShift = 0; }

}  // namespace Rerora::Goalkeeper
