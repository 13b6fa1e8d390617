#pragma once

// Runs the real program as a player or a tool would: a process, its exit code and its output,
// with the settings kept in a folder of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorandel {

struct Outcome {
  int code = -1;
  std::string out, err;
};

class ProgramRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name)
      if (c == '/') c = '-';
    dir_ = std::filesystem::temp_directory_path() /
           ("vorandel-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs the game with `args` (and `env` before it), settings kept in the test's folder, its
  // output into a file of the test's or into `stdoutTo`.
  // The program that Vorandel() runs.
  std::filesystem::path program_ = VORANDEL_BINARY;

  Outcome Vorandel(const std::string& args, const std::string& env = "",
                   const std::string& stdoutTo = "") {
    const std::filesystem::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string cmd = env + " '" + program_.string() + "' --settings-dir '" + dir_.string() +
                            "' " + args + " >'" + (stdoutTo.empty() ? out.string() : stdoutTo) +
                            "' 2>'" + err.string() + "' </dev/null";
    std::filesystem::remove(out);
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }

  // A copy of the program and its assets in the test's folder, for a child that runs as another
  // user: the build may lie in a folder that only its owner may enter (a clone in a private home).
  std::filesystem::path ProgramCopy() const {
    namespace fs = std::filesystem;
    const fs::path built = VORANDEL_BINARY, folder = dir_ / "program";
    fs::create_directories(folder);
    fs::copy_file(built, folder / built.filename(), fs::copy_options::overwrite_existing);
    fs::copy(built.parent_path() / "assets", folder / "assets",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return folder / built.filename();
  }

  // The settings the next run starts from, as the game would have written them.
  void WriteSettings(const std::string& lines) {
    Write("settings.txt", "vorandel-settings 1\n" + lines);
  }

  std::filesystem::path dir_;
};

}  // namespace vorandel
