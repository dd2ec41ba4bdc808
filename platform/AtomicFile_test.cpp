/*
 * Exercises AtomicFile against a real folder on disk, in both its successes and its failures. The
 * fixture gives each test its own temporary root_, and the tests fill it with plain writes, call
 * AtomicFile once or more, then read back the contents, names and modes. Failures are provoked
 * through the file system itself, by folders standing where files should go and by a read-only
 * folder, and each such test then checks that the earlier content is still there. TearDown removes
 * the root whatever state a test left it in.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name makes a leftover folder easy to trace, and the random suffix keeps
        // repeated or parallel runs of the same test out of each other's files.
        root_ = fs::temp_directory_path() /
                ("freekick-af-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    void TearDown() override
    {
        // The read-only case can leave root_ without write permission, and its entries could not
        // be removed then, so the owner's rights come back first. The error_code overloads keep a
        // failed cleanup from throwing.
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Goes around AtomicFile on purpose: old content, stale copies and leftovers must exist
    // without relying on the code under test.
    static void Write(const fs::path& p, const std::string& text)
    {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to compare with a
        // fixed list. Such a comparison also shows that no ".tmp" stayed behind.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(AtomicFileTest, ReplacesTheContentAndKeepsThePreviousOneAsBackup)
{
    const fs::path file = root_ / "a.json";
    const fs::path backup = root_ / "a.json.bak";
    AtomicFile::Replace(file, "one", backup);
    EXPECT_EQ(Read(file), "one");
    EXPECT_FALSE(fs::exists(backup)); // nothing to keep yet

    // Two replacements in a row show that the backup is one generation deep: it holds "one" after
    // the first and "two" after the second.
    AtomicFile::Replace(file, "two", backup);
    AtomicFile::Replace(file, "three", backup);
    EXPECT_EQ(Read(file), "three");
    EXPECT_EQ(Read(backup), "two");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.json", "a.json.bak"}));

    // Without a backup path nothing else is touched.
    AtomicFile::Replace(file, "", std::nullopt);
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(Read(backup), "two");
}

TEST_F(AtomicFileTest, AFailedReplaceLeavesFileAndBackupAsTheyWere)
{
    const fs::path file = root_ / "a.json";
    const fs::path backup = root_ / "a.json.bak";
    // One way to make Replace fail: block sets up the obstacle after the old files are written,
    // and needsNonRoot marks an obstacle that does not stop root.
    struct Case {
        const char* name;
        std::function<void()> block;
        bool needsNonRoot;
    };
    // The obstructing folders have a child "x", so they can neither be opened as a file nor
    // removed by a plain unlink or rmdir. One blocks the new content, the other the backup's own
    // temporary.
    const std::vector<Case> cases = {
        {"temporary name taken by a folder", [&] { fs::create_directories(root_ / "a.json.tmp" / "x"); }, false},
        {"backup name taken by a folder", [&] { fs::create_directories(root_ / "a.json.bak.tmp" / "x"); }, false},
        {"read-only folder", [&] { fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec); }, true},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && ::geteuid() == 0)
            continue; // root writes into read-only folders
        SCOPED_TRACE(c.name);
        // Each case starts from an empty, writable folder. The permissions must come back before
        // the entries are removed.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::directory_iterator(root_))
            fs::remove_all(entry.path());
        Write(file, "old");
        Write(backup, "older");
        c.block();
        EXPECT_THROW(AtomicFile::Replace(file, "new", backup), std::system_error);
        EXPECT_EQ(Read(file), "old");
        EXPECT_EQ(Read(backup), "older");
        // Tests for a regular file and not for mere existence, because in the first case a folder
        // of that name is still there.
        EXPECT_FALSE(fs::is_regular_file(root_ / "a.json.tmp"));
    }
}

TEST_F(AtomicFileTest, AFolderThatCannotExistIsAnError)
{
    // A regular file in the place of a parent folder makes any open beneath it fail with ENOTDIR.
    // The message must name the temporary, the first path that Replace tries to create.
    Write(root_ / "plain", "x");
    const fs::path file = root_ / "plain" / "a.json";
    try {
        AtomicFile::Replace(file, "new");
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::not_a_directory);
        EXPECT_NE(std::string(e.what()).find("a.json.tmp"), std::string::npos);
    }
    EXPECT_EQ(Read(root_ / "plain"), "x");
}

TEST_F(AtomicFileTest, RenameOverAFolderFailsAndRemovesTheTemporary)
{
    // The child keeps the folder non-empty. Here the temporary can be written and the rename is
    // what fails, so this covers the removal of a finished temporary.
    fs::create_directories(root_ / "a.json" / "inside");
    EXPECT_THROW(AtomicFile::Replace(root_ / "a.json", "new"), std::system_error);
    EXPECT_TRUE(fs::is_directory(root_ / "a.json" / "inside"));
    EXPECT_FALSE(fs::exists(root_ / "a.json.tmp"));
}

TEST_F(AtomicFileTest, KeepCopyReplacesAnOlderCopyAndStaysApartFromTheFile)
{
    const fs::path file = root_ / "ds";
    const fs::path copy = root_ / "db";
    Write(file, "first");
    Write(copy, "stale");
    AtomicFile::KeepCopy(file, copy);
    EXPECT_EQ(Read(copy), "first");
    // Replacing the file gives it a new inode: the copy keeps the old bytes.
    AtomicFile::Replace(file, "second");
    EXPECT_EQ(Read(copy), "first");
    EXPECT_EQ(Names(), (std::vector<std::string>{"db", "ds"}));
    // A missing source must be noticed before the existing copy is given up, so the copy still
    // reads "first" afterwards.
    EXPECT_THROW(AtomicFile::KeepCopy(root_ / "missing", copy), std::system_error);
    EXPECT_EQ(Read(copy), "first");
}

TEST_F(AtomicFileTest, MoveIntoPutsAWrittenFileInPlaceOfTheTarget)
{
    fs::create_directories(root_ / "unpacked");
    Write(root_ / "unpacked" / "ValueMap.json", "new");
    Write(root_ / "ValueMap.json", "old");
    AtomicFile::MoveInto(root_ / "unpacked" / "ValueMap.json", root_ / "ValueMap.json");
    EXPECT_EQ(Read(root_ / "ValueMap.json"), "new");
    EXPECT_FALSE(fs::exists(root_ / "unpacked" / "ValueMap.json"));

    EXPECT_THROW(AtomicFile::MoveInto(root_ / "unpacked" / "gone.json", root_ / "ValueMap.json"), std::system_error);
    EXPECT_EQ(Read(root_ / "ValueMap.json"), "new");
}


TEST_F(AtomicFileTest, APrivateFileIsTheOwnersOnlyWhateverItReplaces)
{
    auto mode = [](const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    };
    // The umask belongs to the whole process. It is fixed here so that the expected modes do not
    // depend on the caller's shell, and it is put back at the end.
    const mode_t before = ::umask(022);
    const fs::path file = root_ / "owned.json";
    // An older, readable copy and a leftover temporary that others may read.
    Write(file, "old");
    // The leftover gets mode 0666 below: if Replace merely reopened it, the new content would
    // inherit that mode instead of 0600.
    Write(AtomicFile::TemporaryPath(file), "leftover");
    ::chmod(file.c_str(), 0644);
    ::chmod(AtomicFile::TemporaryPath(file).c_str(), 0666);
    AtomicFile::Replace(file, "token", AtomicFile::Access::Private);
    EXPECT_EQ(Read(file), "token");
    EXPECT_EQ(mode(file), 0600u);

    // With a backup, and the plain copy of a private file stays private too.
    AtomicFile::Replace(file, "receipt", root_ / "owned.bak", AtomicFile::Access::Private);
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(root_ / "owned.bak"), 0600u);

    // Ordinary files are written as before.
    AtomicFile::Replace(root_ / "plain.json", "{}");
    EXPECT_EQ(mode(root_ / "plain.json"), 0644u);
    ::umask(before);
}

} // namespace
} // namespace platform
