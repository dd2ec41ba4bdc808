/*
 * Opens zip archives through libzip, lists and reads their entries, and unpacks them below a
 * folder within limits. Both open calls build an Impl that owns the libzip handle, and the reading
 * methods work through it. ReadEntry and ExtractTo share ReadIndex, which caps the bytes really
 * inflated. ExtractTo checks the entry count, names, stored sizes and resolved targets in a first
 * pass, and then writes the entries one by one. Failures are thrown as ZipError.
 */
#include "platform/Zip.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

struct ZipArchive::Impl {
    // libzip reads straight from this buffer, so it must not change or move while the archive is
    // open. Impl lives on the heap, so moving a ZipArchive keeps the address, even for a string
    // short enough to be stored inside the object.
    std::string text; // backs the archive when opened from memory
    zip_t* archive = nullptr;

    // The body runs before text is destroyed, so libzip lets go of the bytes while they still
    // exist. A null archive means that opening failed.
    ~Impl()
    {
        if (archive != nullptr)
            zip_discard(archive);
    }
};

namespace {

// zip_open reports a failure as a bare code, with no archive to ask for the text. The message is
// copied before zip_error_fini, which can free it.
std::string LibzipMessage(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    return message;
}

// A path is safe when it is relative and every segment names something: ".."
// climbs out, and "." or an empty segment ("a//b") can aim an entry at a
// folder itself, whose ".part" file would then land beside it. A directory
// entry keeps its one trailing separator.
bool IsSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    // Looks only for a colon in second place, so "a:b.txt" is refused just like "C:/x".
    if (name.size() >= 2 && name[1] == ':')
        return false; // drive letter
    if (name.find('\0') != std::string_view::npos)
        return false;
    // Both kinds of slash separate segments. "data/" yields "data" and the loop ends at the
    // string's end, so one trailing slash passes; "sub//" yields "sub" and then an empty segment,
    // and is refused.
    size_t start = 0;
    while (start < name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Strictly below root: the root itself is no place for an entry.
bool IsInside(const fs::path& root, const fs::path& candidate)
{
    // This compares text only, so both paths must already be canonical. Under /x/out, /x/out/a
    // gives "a", /x/other gives "../other", and /x/out itself gives ".".
    const fs::path relative = candidate.lexically_relative(root);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

} // namespace

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

namespace {

// Opens an archive over bytes that outlive it.
zip_t* OpenBuffer(const void* bytes, size_t size)
{
    // libzip reads zero bytes as an empty archive; for us it is a failed download.
    if (size == 0)
        throw ZipError("zip: not a valid archive: no data");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes; they stay with the caller.
    zip_source_t* source = zip_source_buffer_create(bytes, size, 0, &error);
    if (source == nullptr) {
        const std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError("zip: cannot read buffer: " + message);
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        // The archive takes over the source only when opening succeeds, so after a failure it must
        // be freed here.
        zip_source_free(source);
        const std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError("zip: not a valid archive: " + message);
    }
    zip_error_fini(&error);
    return archive;
}

} // namespace

ZipArchive ZipArchive::OpenMemory(std::string data)
{
    auto impl = std::make_unique<Impl>();
    // The string has to reach its final place before the archive is opened, because libzip keeps a
    // pointer to the bytes. If OpenBuffer throws, archive is still null and the destructor has
    // nothing to discard.
    impl->text = std::move(data);
    impl->archive = OpenBuffer(impl->text.data(), impl->text.size());
    return ZipArchive(std::move(impl));
}

ZipArchive ZipArchive::OpenFile(const fs::path& path)
{
    std::error_code ec;
    // Applies the rule for empty data to files. When the path is missing or its size cannot be
    // read the test is false, and zip_open below reports the problem.
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0)
        throw ZipError("zip: not a valid archive: " + path.string() + " is empty");
    auto impl = std::make_unique<Impl>();
    int code = 0;
    impl->archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (impl->archive == nullptr)
        throw ZipError("zip: cannot open " + path.string() + ": " + LibzipMessage(code));
    return ZipArchive(std::move(impl));
}

// An entry's position in the result is its libzip index. ExtractTo reads by that position, so
// leaving an entry out here would shift those after it.
std::vector<ZipArchive::Entry> ZipArchive::Entries() const
{
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(impl_->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(impl_->archive, static_cast<zip_uint64_t>(i), 0, &st) != 0)
            throw ZipError(std::string("zip: cannot read entry: ") + zip_strerror(impl_->archive));
        Entry e;
        e.name = st.name != nullptr ? st.name : "";
        // libzip marks which fields it filled in. An unknown size is listed as 0 and adds nothing
        // to ExtractTo's sum, which leaves the cap in ReadIndex to limit it.
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        e.isDirectory = !e.name.empty() && e.name.back() == '/';
        entries.push_back(std::move(e));
    }
    return entries;
}

namespace {

std::vector<uint8_t> ReadIndex(zip_t* archive, zip_uint64_t index, const std::string& name, uint64_t maxSize)
{
    zip_stat_t st;
    if (zip_stat_index(archive, index, 0, &st) != 0)
        throw ZipError("zip: cannot read entry " + name + ": " + zip_strerror(archive));
    // Refuses by the stored size before inflating anything. A size equal to maxSize still passes.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > maxSize)
        throw ZipError("zip: entry " + name + " is larger than " + std::to_string(maxSize) + " bytes");
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr)
        throw ZipError("zip: cannot open entry " + name + ": " + zip_strerror(archive));
    std::vector<uint8_t> out;
    uint8_t buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            const std::string message = zip_error_strerror(zip_file_get_error(file));
            zip_fclose(file);
            throw ZipError("zip: cannot read entry " + name + ": " + message);
        }
        if (n == 0)
            break;
        // The stored size may lie; the cap holds for what is actually inflated.
        if (out.size() + static_cast<uint64_t>(n) > maxSize) {
            zip_fclose(file);
            throw ZipError("zip: entry " + name + " is larger than " + std::to_string(maxSize) + " bytes");
        }
        // Reached only if the block fits, so out never grows past maxSize. With a cap of 4096, a
        // first block of 65536 bytes throws above and out stays empty.
        out.insert(out.end(), buffer, buffer + n);
    }
    // Closing can report an error met while reading, so its result is checked before the bytes are
    // handed out.
    if (zip_fclose(file) != 0)
        throw ZipError("zip: entry " + name + " is damaged (checksum)");
    return out;
}

} // namespace

std::optional<std::vector<uint8_t>> ZipArchive::ReadEntry(std::string_view name, uint64_t maxSize) const
{
    const std::string key(name);
    // Without flags the match is exact: case counts, and the folder part belongs to the name.
    const zip_int64_t index = zip_name_locate(impl_->archive, key.c_str(), 0);
    if (index < 0)
        return std::nullopt;
    return ReadIndex(impl_->archive, static_cast<zip_uint64_t>(index), key, maxSize);
}

void ZipArchive::ExtractTo(const fs::path& folder, const ExtractLimits& limits) const
{
    const zip_int64_t count = zip_get_num_entries(impl_->archive, 0);
    // Checked before Entries(), so an archive with too many entries is refused without building
    // its list.
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries)
        throw ZipError("zip: " + std::to_string(count) + " entries, more than the " +
                       std::to_string(limits.maxEntries) + " allowed");
    const std::vector<Entry> entries = Entries();
    uint64_t declared = 0;
    for (const Entry& e : entries) {
        if (!IsSafeEntryName(e.name))
            throw ZipError("zip: entry '" + e.name + "' points outside the target folder");
        // The clamp keeps a huge stored size from wrapping the sum. With a limit of 12, sizes of 6
        // and 2^64 - 1 add up to 6 + 13 = 19 and are refused; unclamped they would wrap round to
        // 5.
        declared += std::min(e.size, limits.maxTotalBytes + 1);
        if (declared > limits.maxTotalBytes)
            throw ZipError("zip: the entries hold more than " + std::to_string(limits.maxTotalBytes) + " bytes");
    }

    std::error_code ec;
    // Created only after the listing has passed, so a refused name or size leaves no new folder.
    // It must exist before fs::canonical, which fails for a missing path.
    fs::create_directories(folder, ec);
    if (ec)
        throw ZipError("zip: cannot create " + folder.string() + ": " + ec.message());
    const fs::path root = fs::canonical(folder, ec);
    if (ec)
        throw ZipError("zip: cannot resolve " + folder.string() + ": " + ec.message());

    // Resolve every target before writing, so links already in the folder
    // cannot redirect a write outside it.
    std::vector<fs::path> targets;
    for (const Entry& e : entries) {
        // Resolves links in the part of the path that exists and normalises the rest. If out/link
        // points to /elsewhere, "link/file.txt" becomes /elsewhere/file.txt, which IsInside
        // rejects.
        const fs::path target = fs::weakly_canonical(root / fs::path(e.name).relative_path(), ec);
        if (ec || !IsInside(root, target))
            throw ZipError("zip: entry '" + e.name + "' points outside the target folder");
        targets.push_back(target);
    }

    uint64_t written = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.isDirectory) {
            fs::create_directories(targets[i], ec);
            if (ec)
                throw ZipError("zip: cannot create " + targets[i].string() + ": " + ec.message());
            continue;
        }
        // An archive may hold "a/b.txt" without an entry for "a/", so the parent folders are made
        // here too.
        fs::create_directories(targets[i].parent_path(), ec);
        if (ec)
            throw ZipError("zip: cannot create " + targets[i].parent_path().string() + ": " + ec.message());
        // Each entry gets what the earlier ones left: with a limit of 12 and 6 bytes written, the
        // next may hold 6. ReadIndex never returns more than that, so the subtraction cannot go
        // below zero.
        const std::vector<uint8_t> bytes =
            ReadIndex(impl_->archive, static_cast<zip_uint64_t>(i), e.name, limits.maxTotalBytes - written);
        written += bytes.size();
        // Written beside the target, then renamed, so a failure leaves no half file.
        const fs::path temp = targets[i].string() + ".part";
        {
            // The inner block closes the stream before the file is renamed.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out)
                throw ZipError("zip: cannot write " + temp.string());
        }
        // Renaming replaces an existing file, so extracting again overwrites the earlier result.
        fs::rename(temp, targets[i], ec);
        if (ec) {
            fs::remove(temp, ec);
            throw ZipError("zip: cannot write " + targets[i].string());
        }
    }
}

} // namespace platform
