#include "platform/ProtectedStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sys/stat.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class ProtectedStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("freekick-ps-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
        folder_ = root_ / "data" / "secure";
    }
    void TearDown() override { fs::remove_all(root_); }

    std::vector<fs::path> EntryFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& item : fs::directory_iterator(folder_))
            if (item.path().filename().string().rfind("entry-", 0) == 0)
                files.push_back(item.path());
        return files;
    }

    static std::string ReadAll(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root_;
    fs::path folder_;
};

TEST_F(ProtectedStoreTest, StoresEncryptedValuesAcrossInstances)
{
    const std::string token = "eyJhbGciOi.secret-token.value";
    {
        ProtectedStore store(folder_);
        EXPECT_FALSE(store.Get("facebook_token").has_value());
        store.Set("facebook_token", token);
        store.Set("empty", "");
        EXPECT_EQ(store.Get("facebook_token"), token);
        EXPECT_EQ(store.Get("empty"), "");
    }
    ProtectedStore reopened(folder_);
    EXPECT_EQ(reopened.Get("facebook_token"), token);
    // Nothing in the folder holds the value in the clear.
    for (const auto& item : fs::directory_iterator(folder_))
        EXPECT_EQ(ReadAll(item.path()).find("secret-token"), std::string::npos) << item.path();
    reopened.Set("facebook_token", "newer");
    EXPECT_EQ(reopened.Get("facebook_token"), "newer");
    EXPECT_TRUE(reopened.Remove("facebook_token"));
    EXPECT_FALSE(reopened.Remove("facebook_token"));
    EXPECT_FALSE(reopened.Get("facebook_token").has_value());
}

TEST_F(ProtectedStoreTest, KeyAndEntriesAreOwnerOnly)
{
    ProtectedStore store(folder_);
    store.Set("a", "1");
    struct stat st {};
    ASSERT_EQ(::stat((folder_ / "store.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    for (const fs::path& p : EntryFiles()) {
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    ASSERT_EQ(::stat(folder_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A widened key file is narrowed again on the next open.
    fs::permissions(folder_ / "store.key", fs::perms::others_read, fs::perm_options::add);
    ProtectedStore again(folder_);
    ASSERT_EQ(::stat((folder_ / "store.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(again.Get("a"), "1");
}

TEST_F(ProtectedStoreTest, DamagedEntriesReadAsAbsent)
{
    ProtectedStore store(folder_);
    store.Set("token", "value");
    const auto files = EntryFiles();
    ASSERT_EQ(files.size(), 1u);
    std::string bytes = ReadAll(files[0]);

    const auto write = [&](const std::string& content) {
        std::ofstream(files[0], std::ios::binary | std::ios::trunc) << content;
    };
    std::string flipped = bytes;
    flipped[flipped.size() / 2] ^= 0x01;
    for (const std::string& damaged : {flipped, bytes.substr(0, bytes.size() - 1), std::string(), std::string("FKPS")}) {
        write(damaged);
        EXPECT_FALSE(store.Get("token").has_value());
    }
    // An entry moved under another name does not open there either.
    write(bytes);
    EXPECT_EQ(store.Get("token"), "value");
    store.Set("other", "x");
    for (const fs::path& p : EntryFiles())
        if (p != files[0])
            fs::copy_file(files[0], p, fs::copy_options::overwrite_existing);
    EXPECT_FALSE(store.Get("other").has_value());
    // Another installation's key does not open it.
    fs::remove(folder_ / "store.key");
    ProtectedStore fresh(folder_);
    EXPECT_FALSE(fresh.Get("token").has_value());
}

TEST_F(ProtectedStoreTest, DamagedKeyIsReplaced)
{
    {
        ProtectedStore store(folder_);
        store.Set("a", "1");
    }
    std::ofstream(folder_ / "store.key", std::ios::binary | std::ios::trunc) << "short";
    ProtectedStore store(folder_);
    EXPECT_FALSE(store.Get("a").has_value());
    store.Set("a", "2");
    EXPECT_EQ(ProtectedStore(folder_).Get("a"), "2");
}

TEST_F(ProtectedStoreTest, UnusableFolderIsAnError)
{
    fs::create_directories(root_);
    std::ofstream(root_ / "file") << "x";
    EXPECT_THROW(ProtectedStore(root_ / "file"), ProtectedStoreError);
}

} // namespace
} // namespace platform
