// The writes of the player's files: whole, in a folder made as a user's config folder is made,
// and never anywhere but that folder.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "text_files.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorandel-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  static unsigned PermissionsOf(const fs::path& p) {
    struct stat s {};
    return ::stat(p.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
  }
  static std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(FilesTest, APlayersFileMakesEachMissingFolderForItsOwnerOnly) {
  fs::create_directory(dir_ / "shared");
  fs::permissions(dir_ / "shared", static_cast<fs::perms>(0755));
  const fs::path file = dir_ / "shared" / "home" / ".config" / "game" / "game.save";
  ASSERT_EQ(WriteFileAtomically(file, "kept\n"), "");
  EXPECT_EQ(ReadText(file), "kept\n");
  EXPECT_EQ(PermissionsOf(dir_ / "shared"), 0755u) << "a folder that was there stays as it was";
  for (const fs::path& made : {file.parent_path(), file.parent_path().parent_path(),
                               file.parent_path().parent_path().parent_path()})
    EXPECT_EQ(PermissionsOf(made), 0700u) << made;
  EXPECT_EQ(Entries(file.parent_path()), std::vector<std::string>{"game.save"});
  EXPECT_EQ(CopyFileAtomically(file, dir_ / "other" / "copy"), "");
  EXPECT_EQ(ReadText(dir_ / "other" / "copy"), "kept\n");
  EXPECT_EQ(PermissionsOf(dir_ / "other"), 0700u);

  // A file where a folder should be is said, naming it.
  WriteText(dir_ / "plain", "a file");
  const std::string problem = WriteFileAtomically(dir_ / "plain" / "sub" / "game.save", "x");
  EXPECT_NE(problem.find("plain/sub"), std::string::npos) << problem;
  EXPECT_EQ(ReadText(dir_ / "plain"), "a file");
  // A file a person named is not given a folder nobody asked for.
  EXPECT_NE(WriteFileAtomically(dir_ / "typo" / "shot.png", "x", WriteTo::kNamedFile), "");
  EXPECT_FALSE(fs::exists(dir_ / "typo"));
}

// A link in a player's file's place, to a file elsewhere or to nothing: the write replaces the
// link in the folder and touches nothing where it led. A file a person named is written through.
TEST_F(FilesTest, APlayersFileReplacesALinkInItsPlaceAndWritesNothingWhereItLed) {
  const fs::path folder = dir_ / "player", elsewhere = dir_ / "system";
  fs::create_directories(folder);
  fs::create_directories(elsewhere);
  WriteText(elsewhere / "passwd", "root:x:0:0:root:/root:/bin/bash\n");
  fs::create_symlink(elsewhere / "passwd", folder / "game.save");
  fs::create_symlink(elsewhere / "nothing", folder / "game.save.bad-1");
  for (const char* name : {"game.save", "game.save.bad-1"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(WriteFileAtomically(folder / name, "kept\n"), "");
    EXPECT_FALSE(fs::is_symlink(folder / name));
    EXPECT_EQ(ReadText(folder / name), "kept\n");
  }
  EXPECT_EQ(ReadText(elsewhere / "passwd"), "root:x:0:0:root:/root:/bin/bash\n");
  EXPECT_EQ(Entries(elsewhere), std::vector<std::string>{"passwd"});

  fs::create_symlink(elsewhere / "passwd", dir_ / "shot.png");
  ASSERT_EQ(WriteFileAtomically(dir_ / "shot.png", "picture", WriteTo::kNamedFile), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "shot.png"));
  EXPECT_EQ(ReadText(elsewhere / "passwd"), "picture");
}

}  // namespace
}  // namespace vorandel
