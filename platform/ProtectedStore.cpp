#include "platform/ProtectedStore.h"

#include <openssl/evp.h>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t KeySize = 32;
constexpr size_t NonceSize = 12;
constexpr size_t TagSize = 16;
constexpr uint8_t Magic[4] = {'F', 'K', 'P', 'S'};
constexpr uint8_t FormatVersion = 1;
constexpr size_t HeaderSize = sizeof Magic + 1;
constexpr const char* KeyFileName = "store.key";

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

std::string SystemError(const std::string& what, const fs::path& path)
{
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes the whole buffer to a new file of mode 0600; false (errno set) on failure.
bool WritePrivateFile(const fs::path& path, const uint8_t* data, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

std::optional<Bytes> ReadFile(const fs::path& path, size_t maxSize)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    Bytes data;
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.insert(data.end(), buffer, buffer + n);
        if (data.size() > maxSize) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return data;
}

Bytes LoadOrCreateKey(const fs::path& folder)
{
    const fs::path keyPath = folder / KeyFileName;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (std::optional<Bytes> key = ReadFile(keyPath, KeySize + 1)) {
            if (key->size() == KeySize) {
                // Keep the key private even if its mode was widened meanwhile.
                struct stat st {};
                if (::stat(keyPath.c_str(), &st) == 0 && (st.st_mode & 077) != 0 && ::chmod(keyPath.c_str(), 0600) != 0)
                    throw ProtectedStoreError(SystemError("cannot restrict", keyPath));
                return *key;
            }
            // A key of the wrong size cannot decrypt anything: its entries are
            // already lost, so a fresh key takes its place.
            spdlog::error("ProtectedStore: key file {} is damaged; making a new key", keyPath.string());
            if (::unlink(keyPath.c_str()) != 0 && errno != ENOENT)
                throw ProtectedStoreError(SystemError("cannot replace", keyPath));
        } else if (errno != ENOENT) {
            throw ProtectedStoreError(SystemError("cannot read", keyPath));
        }
        // Written whole under a temporary name, then linked into place, so no
        // other process ever sees half a key and a racing creator wins cleanly.
        const Bytes key = Crypto::RandomBytes(KeySize);
        const fs::path temp = folder / (std::string(KeyFileName) + ".tmp" + std::to_string(::getpid()));
        if (!WritePrivateFile(temp, key.data(), key.size())) {
            ::unlink(temp.c_str());
            throw ProtectedStoreError(SystemError("cannot write", temp));
        }
        const int linked = ::link(temp.c_str(), keyPath.c_str());
        const int linkError = errno;
        ::unlink(temp.c_str());
        if (linked == 0)
            return key;
        if (linkError != EEXIST) {
            errno = linkError;
            throw ProtectedStoreError(SystemError("cannot create", keyPath));
        }
        // Someone else made the key first: read theirs.
    }
    throw ProtectedStoreError("cannot settle the key in " + folder.string());
}

Bytes Aad(std::string_view name)
{
    Bytes aad(Magic, Magic + sizeof Magic);
    aad.push_back(FormatVersion);
    aad.insert(aad.end(), name.begin(), name.end());
    return aad;
}

Bytes Seal(const Bytes& key, std::string_view name, std::string_view value)
{
    if (value.size() > static_cast<size_t>(INT_MAX) - 64)
        throw ProtectedStoreError("value too large");
    const Bytes nonce = Crypto::RandomBytes(NonceSize);
    const Bytes aad = Aad(name);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    Bytes out(Magic, Magic + sizeof Magic);
    out.push_back(FormatVersion);
    out.insert(out.end(), nonce.begin(), nonce.end());
    const size_t cipherAt = out.size();
    out.resize(cipherAt + value.size() + TagSize);
    int written = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, aad.data(), static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + cipherAt, &written,
                          reinterpret_cast<const uint8_t*>(value.data()), static_cast<int>(value.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + cipherAt + written, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, out.data() + cipherAt + value.size()) != 1)
        throw ProtectedStoreError("encryption failed");
    return out;
}

std::optional<std::string> Open(const Bytes& key, std::string_view name, const Bytes& sealed)
{
    if (sealed.size() < HeaderSize + NonceSize + TagSize || !std::equal(Magic, Magic + sizeof Magic, sealed.begin()) ||
        sealed[sizeof Magic] != FormatVersion)
        return std::nullopt;
    const uint8_t* nonce = sealed.data() + HeaderSize;
    const uint8_t* cipher = nonce + NonceSize;
    const size_t cipherSize = sealed.size() - HeaderSize - NonceSize - TagSize;
    Bytes tag(sealed.end() - TagSize, sealed.end());
    const Bytes aad = Aad(name);
    Ctx ctx(EVP_CIPHER_CTX_new());
    std::string plain(cipherSize, '\0');
    int n = 0;
    int written = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, aad.data(), static_cast<int>(aad.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<uint8_t*>(plain.data()), &written, cipher,
                          static_cast<int>(cipherSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<uint8_t*>(plain.data()) + written, &n) != 1)
        return std::nullopt;
    return plain;
}

} // namespace

ProtectedStore::ProtectedStore(fs::path folder) : folder_(std::move(folder))
{
    std::error_code ec;
    if (!fs::exists(folder_, ec)) {
        fs::create_directories(folder_, ec);
        if (ec)
            throw ProtectedStoreError("cannot create " + folder_.string() + ": " + ec.message());
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    if (!fs::is_directory(folder_, ec))
        throw ProtectedStoreError(folder_.string() + " is not a folder");
    key_ = LoadOrCreateKey(folder_);
}

fs::path ProtectedStore::EntryPath(std::string_view name) const
{
    // A digest of the name keeps any caller text out of the file system's syntax.
    return folder_ / ("entry-" + Crypto::ToHex(Crypto::Sha1(Crypto::AsBytes(name))) + ".bin");
}

std::optional<std::string> ProtectedStore::Get(std::string_view name) const
{
    std::lock_guard lock(mutex_);
    const fs::path path = EntryPath(name);
    errno = 0;
    const std::optional<Bytes> sealed = ReadFile(path, 1u << 20);
    if (!sealed) {
        if (errno != ENOENT)
            spdlog::warn("ProtectedStore: cannot read entry '{}'", name);
        return std::nullopt;
    }
    std::optional<std::string> value = Open(key_, name, *sealed);
    if (!value)
        spdlog::warn("ProtectedStore: entry '{}' is damaged; reading it as absent", name);
    return value;
}

void ProtectedStore::Set(std::string_view name, std::string_view value)
{
    const Bytes sealed = Seal(key_, name, value);
    std::lock_guard lock(mutex_);
    const fs::path path = EntryPath(name);
    const fs::path temp = path.string() + ".tmp";
    if (!WritePrivateFile(temp, sealed.data(), sealed.size())) {
        const std::string message = SystemError("cannot write", temp);
        ::unlink(temp.c_str());
        throw ProtectedStoreError(message);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string message = SystemError("cannot replace", path);
        ::unlink(temp.c_str());
        throw ProtectedStoreError(message);
    }
}

bool ProtectedStore::Remove(std::string_view name)
{
    std::lock_guard lock(mutex_);
    const fs::path path = EntryPath(name);
    if (::unlink(path.c_str()) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw ProtectedStoreError(SystemError("cannot remove", path));
}

} // namespace platform
