// A new player's first start: nothing of the player's folder exists yet, and the first game and
// the first settings are kept all the same, with no word of trouble.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../app/program_runner.h"

namespace vorandel {
namespace {

namespace fs = std::filesystem;

using FirstStartTest = ProgramRunner;

unsigned PermissionsOf(const fs::path& p) {
  struct stat s {};
  return ::stat(p.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}

TEST_F(FirstStartTest, AGameInAFolderNotMadeYetIsKeptAndContinuedNextTime) {
  const fs::path config = dir_ / "home" / ".config", folder = config / "vorandel";
  const auto run = [&](const std::string& script) {
    std::ofstream(dir_ / "script.txt") << script;
    const std::string cmd =
        "'" VORANDEL_BINARY "' --headless --seed 5 --dump-state --settings-dir '" +
        folder.string() + "' --script '" + (dir_ / "script.txt").string() + "' >'" +
        (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "' </dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir_ / "err");
    const std::string out = Slurp(dir_ / "out");
    return nlohmann::json::parse(out.substr(0, out.find('\n')));  // the first state dumped
  };
  // A game begun, and a setting changed on the way.
  const nlohmann::json first =
      run("tap Canvas/Main_Menu/Local\ntap Canvas/Local_Mode/Four\ntap Canvas/Local_Mode/Start\n"
          "wait 1\ntap Ads/Interstitial/Close\ndice 5 3\nkey space\nwait 0.5\ndump-state\n"
          "tap Game_Play/Game_Play_Canvas/SettingButton\nwait 0.5\n"
          "tap Game_Play/Game_Play_Canvas/Setting_Pop_Out/Music/Button\nwait 3\n");
  EXPECT_EQ(first["notice"], "") << "no word of trouble";
  EXPECT_EQ(Slurp(dir_ / "err"), "");
  EXPECT_TRUE(fs::is_regular_file(folder / "game.save"));
  EXPECT_TRUE(fs::is_regular_file(folder / "settings.txt"));
  // Made as a user's config folders are: the player's own.
  EXPECT_EQ(PermissionsOf(folder), 0700u);
  EXPECT_EQ(PermissionsOf(config), 0700u);
  EXPECT_EQ(PermissionsOf(dir_ / "home"), 0700u);

  const nlohmann::json next = run("wait 0.1\n");
  EXPECT_TRUE(next["screen"]["buttons"].contains("Canvas/Main_Menu/Continue"));
  EXPECT_EQ(next["settings"]["Music"], 0);
}

}  // namespace
}  // namespace vorandel
