/*
 * Checks the wording of write failures without writing a file: a table of errno and DOS code pairs
 * goes through WriteFailureReason, then a whole message and a shortened path are compared.
 */
#include "common/write_failure.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/cp_literal.h"
#include "platform/dos/dos_error.h"

namespace {

TEST(WriteFailureTest, ReasonComesFromTheSystemsErrorElseFromTheDosCode) {
  const struct {
    int osError;
    int dosCode;
    std::string reason;
  } cases[] = {
      {ENOSPC, dos::kDiskWriteError, "Datenträger voll"_cp},
      {EDQUOT, dos::kDiskWriteError, "Datenträger voll"_cp},
      {EFBIG, dos::kDiskWriteError, "Datei zu groß"_cp},
      {EROFS, dos::kAccessDenied, "Datenträger schreibgeschützt"_cp},
      {EIO, dos::kAccessDenied, "Ein-/Ausgabefehler"},
      {0, dos::kDiskWriteError, "Datenträger voll"_cp},
      {0, dos::kAccessDenied, "Zugriff verweigert"},
      {0, 42, "Fehler 42"},
      {0, 0, "Schreibfehler"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteFailureReason(c.osError, c.dosCode), c.reason);
}

TEST(WriteFailureTest, MessageNamesTheFileTheReasonAndWhatItMeans) {
  // The _cp suffix on the last literal covers the joined text, so the umlaut in its first part is
  // converted too.
  EXPECT_EQ(CannotWriteMessage("HEBESATZ.DAT", "Datenträger voll"_cp, "Alles verloren."),
            "\3Die Datei HEBESATZ.DAT kann nicht geschrieben werden: Datenträger voll.\r\3"
            "Alles verloren."_cp);
  EXPECT_EQ(FileNameForMessage("/home/anna/tarvo/TARVOPG.CFG"), "TARVOPG.CFG");
}

}  // namespace
