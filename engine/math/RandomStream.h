#pragma once

#include "engine/math/Random.h"

namespace engine {

// A generator of its own with the shared generator's draws: cosmetic choices
// (shakes, sounds, flickers) take their numbers here so that they never move
// the generator that game logic draws from. Main thread only.
class RandomStream {
public:
    explicit RandomStream(int seed);

    // Runs `draws` with this stream in place of the shared generator.
    template <class F>
    auto Draw(F&& draws) {
        const Random::State shared = Random::state();
        Random::setState(state_);
        struct Restore {
            RandomStream& self;
            Random::State shared;
            ~Restore() {
                self.state_ = Random::state();
                Random::setState(shared);
            }
        } restore{*this, shared};
        return draws();
    }

    float Range(float a, float b) { return Draw([&] { return Random::Range(a, b); }); }
    int Range(int a, int b) { return Draw([&] { return Random::Range(a, b); }); }

private:
    Random::State state_;
};

}  // namespace engine
