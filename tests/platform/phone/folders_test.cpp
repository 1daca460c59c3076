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

// Points the system's temporary folder at a test folder for the life of the object.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const fs::path& p) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        had_ = std::getenv("TMPDIR") != nullptr;
        setenv("TMPDIR", p.c_str(), 1);
    }
    ~TemporaryFolderAt() {
        if (had_) setenv("TMPDIR", old_.c_str(), 1);
        else unsetenv("TMPDIR");
    }

private:
    std::string old_;
    bool had_ = false;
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

}  // namespace
