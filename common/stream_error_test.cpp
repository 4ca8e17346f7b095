/*
 * Checks how stream failures become text and how they end the program. Reporting and
 * StreamFileName are shared by the whole process, so a test that changes them in its own process
 * sets them back. The two tests that let a stream fail with reporting installed do so in a child
 * process and compare what the child wrote to a file.
 */
#include "common/stream_error.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

// Codes -1 to -6 have a text of their own; 5 and -7 have none and come back as decimal digits.
TEST(StreamErrorTest, TextOfEveryStatus) {
  const struct {
    int status;
    const char* text;
  } cases[] = {
      {-1, "Stream access error"},
      {-2, "Cannot initialize stream"},
      {-3, "Read beyond end of stream"},
      {-4, "Cannot expand stream"},
      {-5, "Unregistered type read from stream"},
      {-6, "Unregistered type written to stream"},
      {5, "5"},
      {-7, "-7"},
  };
  for (const auto& c : cases) EXPECT_EQ(StreamErrorText(c.status), c.text) << c.status;
}

TEST(StreamErrorTest, MessageNamesTheFileBeingAccessed) {
  TMemoryStream s;
  s.Status = stInitError;
  StreamFileName.clear();
  EXPECT_EQ(StreamErrorMessage(s), "Cannot initialize stream");
  StreamFileName = "/data/FIRMA.MAN/FISTAMM.GST";
  EXPECT_EQ(StreamErrorMessage(s), "Cannot initialize stream (/data/FIRMA.MAN/FISTAMM.GST)");
  StreamFileName.clear();
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the \r\n of the console line as written. An absent file gives an empty
  // string, so the caller's comparison fails.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A failing stream with reporting installed ends the program: the terminal
// is given back first, then the line is written, and the exit code says the
// run failed.
TEST(StreamErrorDeathTest, FailingStreamEndsTheProgramWithCodeOne) {
  const std::string out = ::testing::TempDir() + "/stream_error_out_" + std::to_string(getpid());
  // EXPECT_EXIT runs the block in a child process and matches only its stderr, where the empty
  // pattern accepts anything. Standard output therefore goes to a file that the parent reads
  // afterwards.
  EXPECT_EXIT(
      {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        SetStreamErrorShutdown([] { (void)!::write(STDOUT_FILENO, "[restored]", 10); });
        InstallStreamErrorReporting();
        StreamFileName = "HINT.RES";
        TBufStream missing("/nonexistent-dir/HINT.RES", stOpenRead, 1024);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(ReadFile(out), "[restored]Error: Cannot initialize stream (HINT.RES)\r\n");
  ::unlink(out.c_str());
}

// A directory name may hold an escape sequence; it reaches the console as
// plain text.
TEST(StreamErrorDeathTest, ControlBytesOfTheFileNameDoNotReachTheConsole) {
  const std::string out = ::testing::TempDir() + "/stream_error_esc_" + std::to_string(getpid());
  EXPECT_EXIT(
      {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        InstallStreamErrorReporting();
        StreamFileName = "/tmp/\x1b]0;owned\x07\x1b[2J/HINT.RES";
        TBufStream missing(StreamFileName, stOpenRead, 1024);
      },
      ::testing::ExitedWithCode(1), "");
  // The two ESC bytes and the BEL become one question mark each; the printable rest of the
  // sequences stays.
  EXPECT_EQ(ReadFile(out), "Error: Cannot initialize stream (/tmp/?]0;owned??[2J/HINT.RES)\r\n");
  ::unlink(out.c_str());
}

TEST(StreamErrorTest, ReportingOffAroundExpectedFailures) {
  InstallStreamErrorReporting();
  {
    // Without this guard the missing file below would end the test process with code 1. Its
    // destructor at the closing brace switches reporting on again.
    TStreamErrorsOff off;
    EXPECT_FALSE(StreamErrorReportingInstalled());
    TBufStream missing("/nonexistent-dir/TARVOPG.DSK", stOpenRead, 512);
    EXPECT_EQ(missing.Status, stInitError);
    std::unique_ptr<TMemoryStream> m = NewMemoryStream();
    EXPECT_EQ(m->Status, stOk);
  }
  EXPECT_TRUE(StreamErrorReportingInstalled());
  RemoveStreamErrorReporting();
}

}  // namespace
