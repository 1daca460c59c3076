#include "platform/phone/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullptr, unsets) a variable for the life of the object.
class VariableAt {
public:
    VariableAt(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~VariableAt() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Points the system's temporary folder at a test folder for the life of the object.
struct TemporaryFolderAt : VariableAt {
    explicit TemporaryFolderAt(const fs::path& p) : VariableAt("TMPDIR", p.c_str()) {}
};

std::string ownName() { return "VorlaMokel-" + std::to_string(::getuid()); }

TEST(PrivateTemporaryFolder, IsMadeForThisUserAloneAndUsedAgain) {
    testsupport::TempFolder tmp("vm-tmp");
    TemporaryFolderAt at(tmp.path());
    const fs::path p = phone::privateTemporaryFolder();
    ASSERT_EQ(p, tmp / ownName());
    struct stat st {};
    ASSERT_EQ(::lstat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(phone::privateTemporaryFolder(), p);
}

// A folder planted under our name by someone else, opened to others, or a link to elsewhere is
// not used: a purchase planted there would be delivered to this player.
TEST(PrivateTemporaryFolder, APlantedFolderIsRefused) {
    const std::pair<const char*, std::function<void(const fs::path&, const fs::path&)>> plants[] = {
        {"open to everyone",
         [](const fs::path& p, const fs::path&) {
             fs::create_directory(p);
             ::chmod(p.c_str(), 0777);
         }},
        {"a link to another folder", [](const fs::path& p, const fs::path& other) { fs::create_directory_symlink(other, p); }},
        {"a plain file", [](const fs::path& p, const fs::path&) { std::FILE* f = std::fopen(p.c_str(), "w"); std::fclose(f); }},
        {"owned by another user",
         [](const fs::path& p, const fs::path&) {
             fs::create_directory(p);
             ::chmod(p.c_str(), 0700);
             if (::chown(p.c_str(), ::getuid() + 1, static_cast<gid_t>(-1)) != 0) ::chmod(p.c_str(), 0750);
         }},
    };
    for (const auto& [name, plant] : plants) {
        SCOPED_TRACE(name);
        testsupport::TempFolder tmp("vm-tmp");
        testsupport::TempFolder other("vm-other");
        TemporaryFolderAt at(tmp.path());
        plant(tmp / ownName(), other.path());
        EXPECT_TRUE(phone::privateTemporaryFolder().empty());
    }
}

bool isEmptyFolder(const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }

// Without a cache home the cache lives in the private temporary folder: a folder or link planted
// under the game's name in the shared temporary folder is not followed, nothing is written there.
TEST(CacheFolder, WithoutAHomeItIsInsideThePrivateTemporaryFolderNotAPlantedLink) {
    testsupport::TempFolder tmp("vm-tmp");
    testsupport::TempFolder other("vm-other");
    TemporaryFolderAt at(tmp.path());
    VariableAt noHome("HOME", nullptr);
    VariableAt noCache("XDG_CACHE_HOME", nullptr);
    fs::create_directory_symlink(other.path(), tmp / "VorlaMokel");
    const fs::path p = phone::cacheFolder();
    EXPECT_EQ(p, tmp / ownName() / "cache");
    struct stat st {};
    ASSERT_EQ(::lstat(p.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(isEmptyFolder(other.path()));
}

// Under a cache home the game's folder is used only when it is a real folder of this user's,
// and then closed to others.
TEST(CacheFolder, UnderACacheHomeALinkIsRefusedAndAnOpenFolderIsClosed) {
    testsupport::TempFolder home("vm-cache");
    testsupport::TempFolder other("vm-other");
    VariableAt cache("XDG_CACHE_HOME", home.path().c_str());
    fs::create_directory_symlink(other.path(), home / "VorlaMokel");
    EXPECT_TRUE(phone::cacheFolder().empty());
    EXPECT_TRUE(isEmptyFolder(other.path()));

    fs::remove(home / "VorlaMokel");
    fs::create_directory(home / "VorlaMokel");
    ::chmod((home / "VorlaMokel").c_str(), 0777);
    EXPECT_EQ(phone::cacheFolder(), home / "VorlaMokel");
    struct stat st {};
    ASSERT_EQ(::lstat((home / "VorlaMokel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
