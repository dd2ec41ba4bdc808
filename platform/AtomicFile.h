#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Whole-file replacement that survives a crash or a power cut at any moment:
// the new bytes go to "<file>.tmp", which is flushed and synced, then renamed
// over the file (one atomic step), and the folder is synced so the rename is
// on disk too. The file is never missing and never half written; a leftover
// ".tmp" is a write that did not finish.
//
// Errors are std::system_error with the errno of the step that failed.
class AtomicFile {
public:
    // Who may read what is written: Private (0600, the owner only) for files
    // that hold tokens, receipts or keys; Shared (0644) for the rest.
    enum class Access { Shared, Private };

    // "<file>.tmp", beside the file.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& file);

    // Makes `bytes` the content of `file`. With a backup path, the current
    // content (when there is a file) is kept there first, replacing an older
    // backup. On failure `file` is as it was and the temporary is removed.
    // The file gets the access asked for, whatever the one it replaces had.
    static void Replace(const std::filesystem::path& file, std::string_view bytes,
                        const std::optional<std::filesystem::path>& backup = std::nullopt,
                        Access access = Access::Shared);
    static void Replace(const std::filesystem::path& file, std::string_view bytes, Access access)
    {
        Replace(file, bytes, std::nullopt, access);
    }

    // Keeps the current content of `file` at `copy`, replacing what was there,
    // without ever taking the file away (a hard link where the file system has
    // them, else a synced copy with the file's own access).
    static void KeepCopy(const std::filesystem::path& file, const std::filesystem::path& copy);

    // Puts a file that is already written in place of `target`: syncs it,
    // renames it over the target and syncs the folder.
    static void MoveInto(const std::filesystem::path& source, const std::filesystem::path& target);

    // Makes the renames and removals done in `folder` durable.
    static void SyncFolder(const std::filesystem::path& folder);
};

} // namespace platform
