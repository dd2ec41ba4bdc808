#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace platform {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read-only zip archive over libzip, opened from memory or from a file.
// One instance is not safe for concurrent use; open one per thread.
class ZipArchive {
public:
    struct Entry {
        std::string name; // as stored, '/' separated
        uint64_t size = 0;
        uint64_t compressedSize = 0;
        bool isDirectory = false;
    };

    // Throw ZipError when the data is not a readable zip archive.
    // The bytes are taken over: a downloaded body is not copied again.
    static ZipArchive OpenMemory(std::string data);
    static ZipArchive OpenFile(const std::filesystem::path& path);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    std::vector<Entry> Entries() const;

    // The bytes of the named entry, or nothing if there is no such entry.
    // Throws ZipError for an entry larger than maxSize or one that cannot be read.
    std::optional<std::vector<uint8_t>> ReadEntry(std::string_view name, uint64_t maxSize) const;

    // What one extraction may write: an archive of a few kilobytes can claim
    // (or inflate to) any number of entries and bytes.
    struct ExtractLimits {
        uint64_t maxEntries = 4096;
        uint64_t maxTotalBytes = 256ull * 1024 * 1024;
    };

    // Writes every entry below folder (created if missing). The whole archive is
    // checked first: an entry whose path is absolute or leaves the folder ("..",
    // a drive letter, or a link inside the folder that points out of it), more
    // entries than the limit, or stored sizes over the byte limit make the call
    // throw ZipError before anything is written. Stored sizes may lie: inflating
    // past the byte limit throws too, leaving the entries written before it.
    void ExtractTo(const std::filesystem::path& folder) const { ExtractTo(folder, ExtractLimits{}); }
    void ExtractTo(const std::filesystem::path& folder, const ExtractLimits& limits) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
