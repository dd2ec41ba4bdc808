#pragma once

#include "platform/Crypto.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class ProtectedStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Small secrets (sign-in tokens) kept encrypted at rest with AES-256-GCM under a
// key made once per installation and kept in the store's folder in a file only
// the user can read (mode 0600). Each value is one file, written through a
// temporary file and a rename; the entry's name is bound to its content, so a
// file copied under another name does not decrypt. A damaged or foreign entry
// reads as absent. Safe to use from several threads.
class ProtectedStore {
public:
    // Creates the folder (mode 0700) and the key as needed. Throws
    // ProtectedStoreError when the folder or the key cannot be made or read.
    explicit ProtectedStore(std::filesystem::path folder);

    std::optional<std::string> Get(std::string_view name) const;
    // Throws ProtectedStoreError when the value cannot be written; the earlier value then stays.
    void Set(std::string_view name, std::string_view value);
    // True when there was an entry.
    bool Remove(std::string_view name);

private:
    std::filesystem::path EntryPath(std::string_view name) const;

    std::filesystem::path folder_;
    Bytes key_;
    mutable std::mutex mutex_;
};

} // namespace platform
