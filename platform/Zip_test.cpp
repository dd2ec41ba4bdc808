/*
 * Tests the zip wrapper on archives built on the spot with libzip: listing, reading, refusing
 * damaged input, and extracting within limits. WriteZip makes the archives, ReadFile and Text turn
 * files back into strings to compare, and ZipTest gives each test a temporary folder of its own.
 * The extraction tests also look at the disk, because a refused archive must leave no stray files
 * behind as well as throw.
 */
#include "platform/Zip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// Writes a fixture archive with libzip; names are stored exactly as given.
void WriteZip(const fs::path& path, const Files& files)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failed ASSERT returns from the current function only, so it ends WriteZip while the
    // calling test runs on.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : files) {
        // A name ending in '/' becomes a directory entry, and its content is ignored.
        if (!name.empty() && name.back() == '/') {
            ASSERT_GE(zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // The source only borrows the bytes, so files must stay alive until zip_close below, which
        // does the reading and writing.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    // A file that cannot be opened reads as no bytes, so a comparison with non-empty text also
    // fails when the file is missing.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and a random number keep tests and parallel runs out of each other's
        // folders.
        root_ = fs::temp_directory_path() /
                ("freekick-zip-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    // remove_all deletes a symbolic link itself and does not follow it, which matters for the link
    // test below.
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(ZipTest, ListsAndReadsFromFileAndMemory)
{
    // A long run of one character compresses well, so the check that compressedSize is below size
    // holds.
    const std::string big(100'000, 'x');
    WriteZip(root_ / "a.zip", {{"readme.txt", "hello"}, {"data/", ""}, {"data/big.bin", big}});

    // Runs the same checks on both ways of opening, first from the file and then from memory.
    for (int fromMemory = 0; fromMemory < 2; ++fromMemory) {
        ZipArchive archive = fromMemory ? ZipArchive::OpenMemory(Text(ReadFile(root_ / "a.zip")))
                                        : ZipArchive::OpenFile(root_ / "a.zip");
        const auto entries = archive.Entries();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].name, "readme.txt");
        EXPECT_EQ(entries[0].size, 5u);
        EXPECT_TRUE(entries[1].isDirectory);
        EXPECT_EQ(entries[2].size, big.size());
        EXPECT_LT(entries[2].compressedSize, entries[2].size);

        // The limit is inclusive: 5 bytes pass with a maxSize of 5, while one byte less than the
        // size of big.bin throws below.
        EXPECT_EQ(Text(archive.ReadEntry("readme.txt", 5).value()), "hello");
        EXPECT_EQ(Text(archive.ReadEntry("data/big.bin", big.size()).value()), big);
        EXPECT_FALSE(archive.ReadEntry("missing.txt", 100).has_value());
        EXPECT_THROW(archive.ReadEntry("data/big.bin", big.size() - 1), ZipError);
    }
}

TEST_F(ZipTest, RejectsWhatIsNotAnArchive)
{
    EXPECT_THROW(ZipArchive::OpenMemory({'n', 'o', 't', ' ', 'z', 'i', 'p'}), ZipError);
    EXPECT_THROW(ZipArchive::OpenMemory({}), ZipError);
    EXPECT_THROW(ZipArchive::OpenFile(root_ / "absent.zip"), ZipError);
    // Makes a file of zero bytes, which OpenFile must refuse although libzip would take it for an
    // empty archive.
    std::ofstream(root_ / "empty.zip").close();
    EXPECT_THROW(ZipArchive::OpenFile(root_ / "empty.zip"), ZipError);
    WriteZip(root_ / "t.zip", {{"a.txt", std::string(1000, 'a')}});
    std::vector<uint8_t> truncated = ReadFile(root_ / "t.zip");
    // A zip keeps its central directory at the end, so cutting the file in half removes what
    // libzip needs to open it.
    truncated.resize(truncated.size() / 2);
    EXPECT_THROW(ZipArchive::OpenMemory(Text(truncated)), ZipError);
}

TEST_F(ZipTest, ExtractsIntoFolder)
{
    // "sub/deeper" has no entry of its own, so extraction must create it for the file, while
    // "empty/" exists only through its directory entry.
    WriteZip(root_ / "ok.zip", {{"top.txt", "1"}, {"sub/", ""}, {"sub/deeper/file.txt", "2"}, {"empty/", ""}});
    const fs::path out = root_ / "out";
    ZipArchive::OpenFile(root_ / "ok.zip").ExtractTo(out);
    EXPECT_EQ(Text(ReadFile(out / "top.txt")), "1");
    EXPECT_EQ(Text(ReadFile(out / "sub/deeper/file.txt")), "2");
    EXPECT_TRUE(fs::is_directory(out / "empty"));
    // Extracting again overwrites.
    WriteZip(root_ / "ok2.zip", {{"top.txt", "new"}});
    ZipArchive::OpenFile(root_ / "ok2.zip").ExtractTo(out);
    EXPECT_EQ(Text(ReadFile(out / "top.txt")), "new");
}

TEST_F(ZipTest, EntriesLeavingTheFolderWriteNothing)
{
    const fs::path out = root_ / "box" / "out";
    // Creates box but not out, so the final check that box is empty also shows that the target
    // folder was never made.
    fs::create_directories(root_ / "box");
    const std::vector<std::string> badNames = {
        "../escape.txt", "sub/../../escape.txt", "..\\escape.txt", "/tmp/freekick-absolute-escape.txt",
        "C:/escape.txt", "..",
        // Aimed at the folder itself or through a nameless segment: "." would write "out.part"
        // beside the folder.
        ".", "./", "sub/.", "./first.txt", "sub//file.txt", "sub/./file.txt", "sub//",
    };
    for (const std::string& bad : badNames) {
        const fs::path zipPath = root_ / "bad.zip";
        // A safe entry first: it must not be written either.
        WriteZip(zipPath, {{"first.txt", "safe"}, {bad, "evil"}, {"last.txt", "safe"}});
        EXPECT_THROW(ZipArchive::OpenFile(zipPath).ExtractTo(out), ZipError) << bad;
        // Both "../escape.txt" and "sub/../../escape.txt" would land in box, one level above out.
        // The next check looks one level higher still.
        EXPECT_FALSE(fs::exists(root_ / "box" / "escape.txt")) << bad;
        EXPECT_FALSE(fs::exists(root_ / "escape.txt")) << bad;
        EXPECT_FALSE(fs::exists("/tmp/freekick-absolute-escape.txt")) << bad;
        EXPECT_FALSE(fs::exists(out / "first.txt")) << bad;
        EXPECT_FALSE(fs::exists(out / "last.txt")) << bad;
    }
    // Nothing at all was written, not even the target folder.
    EXPECT_TRUE(fs::is_empty(root_ / "box"));
}

TEST_F(ZipTest, LinkInsideTheFolderCannotRedirectAWrite)
{
    const fs::path out = root_ / "out";
    const fs::path elsewhere = root_ / "elsewhere";
    fs::create_directories(out);
    fs::create_directories(elsewhere);
    // "link/file.txt" is a proper relative name and passes the name check, so the refusal must
    // come from resolving the target on disk.
    fs::create_directory_symlink(elsewhere, out / "link");
    WriteZip(root_ / "l.zip", {{"link/file.txt", "evil"}});
    EXPECT_THROW(ZipArchive::OpenFile(root_ / "l.zip").ExtractTo(out), ZipError);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(ZipTest, ExtractionStaysWithinItsEntryAndByteLimits)
{
    // At most two entries and twelve bytes in total.
    const ZipArchive::ExtractLimits limits{2, 12};
    struct Case {
        const char* name;
        Files files;
        bool fits;
    };
    // The first case uses exactly 6 + 6 = 12 bytes in two entries. The second holds just 3 bytes
    // and breaks only the entry limit; the third has two entries but 6 + 7 = 13 bytes.
    const std::vector<Case> cases = {
        {"at both limits", {{"a.txt", "123456"}, {"b.txt", "abcdef"}}, true},
        {"one entry too many", {{"a.txt", "1"}, {"b.txt", "2"}, {"c.txt", "3"}}, false},
        {"one byte too many", {{"a.txt", "123456"}, {"b.txt", "abcdefg"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = root_ / "out";
        // The case that fits leaves files in out, which would upset the later check that out does
        // not exist.
        fs::remove_all(out);
        WriteZip(root_ / "limits.zip", c.files);
        const ZipArchive archive = ZipArchive::OpenFile(root_ / "limits.zip");
        if (c.fits) {
            archive.ExtractTo(out, limits);
            EXPECT_EQ(Text(ReadFile(out / "b.txt")), "abcdef");
        } else {
            // Refused from the listing alone: nothing is written.
            EXPECT_THROW(archive.ExtractTo(out, limits), ZipError);
            EXPECT_FALSE(fs::exists(out));
        }
    }
}

TEST_F(ZipTest, AnEntryThatInflatesPastItsStoredSizeStopsAtTheByteLimit)
{
    // A small stored size, with a megabyte of zeros behind it: the listing
    // passes, the inflating must stop at the limit.
    WriteZip(root_ / "bomb.zip", {{"bomb.bin", std::string(1 << 20, '\0')}});
    std::vector<uint8_t> bytes = ReadFile(root_ / "bomb.zip");
    // Writes the number 10 as four bytes, lowest first: 10, 0, 0, 0.
    auto patchSize = [&](size_t at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = i == 0 ? 10 : 0;
    };
    patchSize(22); // local header: uncompressed size
    // The central directory follows the compressed data, whose length is not fixed here, so its
    // header is found by its signature. The local header needs no search because the first entry
    // starts the file.
    const uint8_t central[] = {'P', 'K', 1, 2};
    const auto found = std::search(bytes.begin(), bytes.end(), std::begin(central), std::end(central));
    ASSERT_NE(found, bytes.end());
    patchSize(static_cast<size_t>(found - bytes.begin()) + 24); // central directory: uncompressed size
    const ZipArchive archive = ZipArchive::OpenMemory(Text(bytes));
    // Shows that the patch took effect: the listing claims 10 bytes, so extraction gets past the
    // check of the stored sizes.
    ASSERT_EQ(archive.Entries().at(0).size, 10u);
    const fs::path out = root_ / "out";
    // The limit of 4096 lies between the claimed 10 bytes and the real 1,048,576, so the refusal
    // has to come while inflating.
    EXPECT_THROW(archive.ExtractTo(out, ZipArchive::ExtractLimits{4, 4096}), ZipError);
    EXPECT_FALSE(fs::exists(out / "bomb.bin"));
    // The bytes are read in full before the ".part" file is opened, so a failed read leaves
    // neither name behind.
    EXPECT_FALSE(fs::exists(out / "bomb.bin.part"));
}

} // namespace
} // namespace platform
