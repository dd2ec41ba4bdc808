#pragma once
// A component whose Update has nothing to do for a while (a pooled sound that
// is not playing) can leave the Update pass until it has work again; it then
// runs at its own place in the creation order, as before. Only the component
// itself says so, from the same facts its Update would check: an idle one must
// wake before anything its Update would react to.

namespace engine {

class Component;

void SetUpdateIdle(Component& component, bool idle);

}  // namespace engine
