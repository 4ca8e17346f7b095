// The resource files the build makes, read the way the program reads them,
// and the compiler's handling of its source text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/tv/resource_file.h"
#include "platform/tv/string_list.h"

namespace {

// The environment variable wins over the compiled-in TARVO_BUILD_DIR. Only an unset variable falls
// back: one set to the empty string is used as it is, and paths then start at "/res" or "/bin".
std::string BinaryDir() {
  const char* dir = std::getenv("TARVO_BINARY_DIR");
  return dir ? dir : TARVO_BUILD_DIR;
}

// A function-local static runs its initialiser once per process, so every test can call this first
// without registering the types a second time.
void RegisterOnce() {
  static bool done = RegisterStringLists();
  (void)done;
}

// A file that cannot be opened yields an empty string, so a search for a message in it fails the
// expectation instead of throwing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ResourceFilesTest, BuiltFilesHoldTheirStringLists) {
  RegisterOnce();
  struct Case {
    const char* file;
    const char* name;
    uint16_t key;
  } cases[] = {{"TARVOPG.RES", "STRINGS", 60000}, {"HINT.RES", "HINTSTRINGS", 61000}};
  for (const Case& c : cases) {
    TResourceFile rf(
        std::make_unique<TBufStream>(BinaryDir() + "/res/" + c.file, stOpenRead, 1024));
    // The assertions stop the test here, because the reads below mean nothing on a stream that did
    // not open.
    ASSERT_EQ(rf.Stream()->Status, stOk) << c.file;
    ASSERT_EQ(rf.Count(), 1) << c.file;
    EXPECT_EQ(rf.KeyAt(0), c.name);
    std::unique_ptr<TStringList> list = rf.GetAs<TStringList>(c.name);
    ASSERT_NE(list, nullptr) << c.file;
    EXPECT_FALSE(list->Get(c.key).empty()) << c.file;
  }
}

// Every help context the program sets has a hint, and each hint leaves room
// on the 80-column status line for the free memory at its widest
// (" (16.777.216 Byte frei)"): on the desktop after the keys of context 0,
// elsewhere after the bar alone.
TEST(ResourceFilesTest, EveryHelpContextHasAHintThatFits) {
  RegisterOnce();
  TResourceFile rf(
      std::make_unique<TBufStream>(BinaryDir() + "/res/HINT.RES", stOpenRead, 1024));
  std::unique_ptr<TStringList> hints = rf.GetAs<TStringList>("HINTSTRINGS");
  ASSERT_NE(hints, nullptr);
  const size_t kFreeMemory = std::string(" (16.777.216 Byte frei)").size();
  const size_t kDesktopKeys = std::string(" F3 Offnen  F10 Menu  Alt+F4 Ende ").size();
  const uint16_t contexts[] = {0,     20000, 20001, 20002, 20003, 20020, 20050, 20051,
                               20052, 20053, 20100, 20101, 20102, 20200, 20201, 20202,
                               20300, 20301, 20302, 20304, 61000, 62000, 62001, 62002,
                               62003, 62004,
                               // The law from 2008: the menu items and every
                               // field of its dialog and groups.
                               21000, 21001, 21002, 21003, 21004, 21005, 21006, 21007,
                               21008, 21021, 21022, 21023, 21024, 21025, 21026, 21027,
                               21031, 21032, 21033, 21034, 21035, 21036, 21041, 21042,
                               21043, 21044, 21045, 21046, 21047, 21048, 21049, 21100};
  for (uint16_t ctx : contexts) {
    const std::string hint = hints->Get(ctx);
    EXPECT_FALSE(hint.empty()) << ctx;
    const size_t before = (ctx == 0 ? kDesktopKeys : 0) + 2;  // the bar and a blank
    EXPECT_LE(before + hint.size() + kFreeMemory, 80u) << ctx << ": " << hint;
  }
}

class RescompTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOnce();
    // The process id keeps test processes that run side by side from overwriting each other's
    // files.
    base_ = ::testing::TempDir() + "/rescomp_test_" + std::to_string(getpid());
  }
  void TearDown() override {
    unlink((base_ + ".txt").c_str());
    unlink((base_ + ".res").c_str());
    unlink((base_ + ".err").c_str());
  }
  // Returns the compiler's exit code, or -1 when the command did not end normally. The source is
  // written in binary mode so that "\r\n" reaches the compiler unchanged, and its messages go to
  // the .err file for the tests to read.
  int Run(const std::string& source) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the compiler starts.
    std::ofstream(base_ + ".txt", std::ios::binary) << source;
    std::string cmd = BinaryDir() + "/bin/rescomp " + base_ + ".txt " + base_ + ".res TEST 2>" +
                      base_ + ".err";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string base_;
};

TEST_F(RescompTest, ConvertsTextsAndEscapes) {
  ASSERT_EQ(Run("# comment\n\n"
                "7\t\\3Mitte\\rZeile\\\\ \xC3\x84rger \xC2\xA7\r\n"
                "3\tdrei\n"
                "4\t\n"),
            0)
      << ReadFile(base_ + ".err");
  TResourceFile rf(std::make_unique<TBufStream>(base_ + ".res", stOpenRead, 1024));
  std::unique_ptr<TStringList> list = rf.GetAs<TStringList>("TEST");
  ASSERT_NE(list, nullptr);
  // The UTF-8 pair C3 84 has become the single byte 8E and C2 A7 the byte 15, both code page 437.
  // "\3" is now byte 3, "\r" byte 13, the doubled backslash a single one, and the CR of the line
  // ending is gone.
  EXPECT_EQ(list->Get(7), "\x03Mitte\rZeile\\ \x8Erger \x15");
  EXPECT_EQ(list->Get(3), "drei");
  EXPECT_EQ(list->Get(4), "");
  // Keys are stored in ascending order: 3 and 4 share an index entry.
  EXPECT_EQ(list->Index().size(), 2u);
}

TEST_F(RescompTest, ReportsSourceErrorsWithFileAndLine) {
  struct Case {
    const char* source;
    const char* message;
  } cases[] = {
      {"1\tok\n2\tEuro \xE2\x82\xAC\n", ".txt:2: character U+20AC has no code page 437 form"},
      {"1\tok\n\n3\tbad \\q\n", ".txt:3: unknown escape \\q"},
      {"1 no tab\n", ".txt:1: expected KEY<TAB>TEXT"},
      {"70000\tx\n", ".txt:1: key \"70000\" is not a number"},
      {"5\ta\n5\tb\n", ".txt:2: key 5 given twice"},
  };
  for (const Case& c : cases) {
    // Exactly 1 is expected: a shell that cannot find the compiler gives 127, and a crash gives
    // another value too.
    EXPECT_EQ(Run(c.source), 1) << c.source;
    EXPECT_NE(ReadFile(base_ + ".err").find(c.message), std::string::npos)
        << ReadFile(base_ + ".err");
    EXPECT_NE(access((base_ + ".res").c_str(), F_OK), 0) << "no output on error";
  }
}

}  // namespace
