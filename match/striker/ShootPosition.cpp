#include "match/striker/ShootPosition.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Stage::ShootPosition, engine::Component);

namespace Rerora::Stage {

void ShootPosition::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("index", index);
  v.Field("canMovePenaltyPoint", canMovePenaltyPoint);
  v.Field("prev", prev);
  v.Field("next", next);
}

}  // namespace Rerora::Stage
