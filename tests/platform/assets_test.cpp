// Where the program finds the files it loads: beside it in the build tree, under share/ once
// installed.
#include "platform/assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vorandel {
namespace {

namespace fs = std::filesystem;

TEST(AssetFolderTest, TheBuildTreesFolderElseTheInstalledOne) {
  const fs::path root =
      fs::temp_directory_path() / ("vorandel-asset-folder-" + std::to_string(getpid()));
  const fs::path bin = root / "bin", beside = bin / "assets",
                 installed = root / "share" / "app" / "assets";
  struct Case {
    const char* what;
    std::vector<fs::path> folders;  // made before looking
    const char* application;
    fs::path found;
  };
  const Case cases[] = {
      {"build tree", {beside}, "app", beside},
      {"installed", {installed}, "app", installed},
      {"both: the one beside the program", {beside, installed}, "app", beside},
      {"neither: beside, for the message that names it", {}, "app", beside},
      {"another application's share folder is not looked at", {installed}, "other", beside},
      {"without a name, only beside", {installed}, "", beside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    fs::create_directories(bin);
    for (const fs::path& folder : c.folders) fs::create_directories(folder);
    EXPECT_EQ(FindAssetFolder(bin, c.application), c.found);
  }
  // A file of that name is not a folder.
  fs::remove_all(root);
  fs::create_directories(installed);
  fs::create_directories(bin);
  std::ofstream(beside) << "not a folder";
  EXPECT_EQ(FindAssetFolder(bin, "app"), installed);
  fs::remove_all(root);
}

}  // namespace
}  // namespace vorandel
