#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace protocol {

// protobuf builds the descriptors of the generated classes lazily: a file on
// its first lookup, a field's type on its first question, a message's
// reflection on its first GetReflection. Left to itself, the first message of
// each kind pays for that in the middle of a frame. BuildAll does it all up
// front; it is thread-safe (protobuf guards each lazy step), so the client runs
// it on a worker at start-up and a main thread that meets a file mid-build
// waits on protobuf's own lock.
class Descriptors {
public:
    // The names of our .proto files in the generated pool ("protocol/req.proto"),
    // sorted.
    static std::vector<std::string> FileNames();

    // Builds every file of ours, the reflection of each message type (nested
    // ones too) and each field's type and default. Returns the number of
    // message types visited.
    static size_t BuildAll();
};

} // namespace protocol
