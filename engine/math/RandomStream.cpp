/*
 * Derives a stream's starting state through Random::InitState, then puts the shared state back.
 */
#include "engine/math/RandomStream.h"

namespace engine {

RandomStream::RandomStream(int seed) {
    const Random::State shared = Random::state();
    Random::InitState(seed);
    state_ = Random::state();
    Random::setState(shared);
}

}  // namespace engine
