#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(int error, const std::string& what, const fs::path& path)
{
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

void Close(int fd, const fs::path& path)
{
    if (::close(fd) != 0 && errno != EINTR)
        Fail(errno, "cannot close", path);
}

// Creates or truncates the file, writes every byte and syncs it. A new file
// gets `mode` (less the umask); a private one gets it in any case.
void WriteSynced(const fs::path& path, std::string_view bytes, mode_t mode)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
        Fail(errno, "cannot create", path);
    // A leftover temporary keeps the mode it was made with: a private file is
    // never written into one that others may read.
    if ((mode & 077) == 0 && ::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(error, "cannot set the access of", path);
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            Fail(error, "cannot write", path);
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(error, "cannot flush", path);
    }
    Close(fd, path);
}

void SyncExisting(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail(errno, "cannot open", path);
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(error, "cannot flush", path);
    }
    Close(fd, path);
}

void RenameOver(const fs::path& from, const fs::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        Fail(errno, "cannot move " + from.string() + " to", to);
}

fs::path FolderOf(const fs::path& file)
{
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

std::string ReadAll(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail(errno, "cannot open", path);
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            Fail(error, "cannot read", path);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace

fs::path AtomicFile::TemporaryPath(const fs::path& file)
{
    fs::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

void AtomicFile::Replace(const fs::path& file, std::string_view bytes, const std::optional<fs::path>& backup,
                         Access access)
{
    const fs::path temporary = TemporaryPath(file);
    try {
        WriteSynced(temporary, bytes, access == Access::Private ? 0600 : 0644);
        std::error_code ec;
        if (backup && fs::exists(file, ec))
            KeepCopy(file, *backup);
        RenameOver(temporary, file);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(FolderOf(file));
}

void AtomicFile::KeepCopy(const fs::path& file, const fs::path& copy)
{
    // Linked or written under a temporary name first, so that the copy, too,
    // is either the old one or the new one in full.
    const fs::path temporary = TemporaryPath(copy);
    ::unlink(temporary.c_str());
    if (::link(file.c_str(), temporary.c_str()) != 0) {
        const int error = errno;
        // File systems without hard links get a plain copy.
        if (error != EPERM && error != EXDEV && error != EMLINK && error != ENOTSUP && error != EOPNOTSUPP)
            Fail(error, "cannot keep a copy of", file);
        struct stat st {};
        const mode_t mode = ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0600;
        try {
            WriteSynced(temporary, ReadAll(file), mode);
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    try {
        RenameOver(temporary, copy);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void AtomicFile::MoveInto(const fs::path& source, const fs::path& target)
{
    SyncExisting(source);
    RenameOver(source, target);
    SyncFolder(FolderOf(target));
}

void AtomicFile::SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail(errno, "cannot open the folder", folder);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(fd);
        Fail(error, "cannot flush the folder", folder);
    }
    ::close(fd);
}

} // namespace platform
