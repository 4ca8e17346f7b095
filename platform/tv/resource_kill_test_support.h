// Checks that a resource file survives a kill at every point of a change:
// after each kill the file holds the entries it held before the change or
// those it holds after it, as a reader of the classic layout finds them.
// Any store built on TResourceFile can be pointed at it:
//
//   dos::TKillRun run;
//   run.Prepare = [&] { /* write the file as it is before the change */ };
//   run.Open = [&] { /* open it as the program does */ };
//   run.Change = [&] { /* one change, flushed as the program flushes it */ };
//   EXPECT_GT(ExpectOldOrNewAtEveryKill(path, run), 0);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "platform/dos/kill_test_support.h"

namespace resource_kill {

// Per index entry, in index order: the key as a counted string, the size
// of its object (4 bytes) and the object's bytes. One string, so that
// comparing the entries of a large store costs next to nothing.
using TEntries = std::string;

// The entries as a plain reader of the layout finds them, independent of
// TResourceFile: the header, the index it names and each named object.
// Empty for an empty file or one whose header was never written; nullopt
// for anything else that is not a readable resource file.
inline std::optional<TEntries> ClassicEntries(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return TEntries{};
  std::string b(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(b.data(), static_cast<std::streamsize>(b.size()));
  const auto u8 = [&](std::size_t at) { return static_cast<std::uint32_t>(std::uint8_t(b[at])); };
  const auto u16 = [&](std::size_t at) { return u8(at) | u8(at + 1) << 8; };
  const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (b.find_first_not_of('\0', 0) >= std::min<std::size_t>(b.size(), 12)) return TEntries{};
  if (b.size() < 12 || b.compare(0, 4, "FBPR") != 0) return std::nullopt;
  std::size_t p = u32(8);
  if (p < 12 || p + 6 > b.size()) return std::nullopt;
  const std::uint32_t count = u16(p);
  p += 6;
  TEntries entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (p + 9 > b.size()) return std::nullopt;
    const std::size_t pos = u32(p), size = u32(p + 4), keyLen = u8(p + 8);
    if (p + 9 + keyLen > b.size() || pos + size > b.size()) return std::nullopt;
    entries.append(b, p + 8, 1 + keyLen).append(b, p + 4, 4).append(b, pos, size);
    p += 9 + keyLen;
  }
  if (p + 1 > b.size()) return std::nullopt;
  return entries;
}

// Runs the change once to the end to learn the new entries, then kills it
// at every point. Returns the number of points (0 or -1 when the change
// wrote nothing or a child crashed, both failures of the test).
inline long ExpectOldOrNewAtEveryKill(const std::string& path, const dos::TKillRun& run) {
  if (run.Prepare) run.Prepare();
  const std::optional<TEntries> before = ClassicEntries(path);
  bool failed = false;
  dos::RunChildKilledAt(run, 0, failed);
  const std::optional<TEntries> after = ClassicEntries(path);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(before && after) << path << " unreadable before or after the change";
  if (failed || !before || !after) return -1;
  EXPECT_TRUE(*before != *after) << "the change changed nothing";
  dos::TKillRun killed = run;
  killed.AfterKill = [&](long n) {
    const std::optional<TEntries> now = ClassicEntries(path);
    EXPECT_TRUE(now && (*now == *before || *now == *after))
        << path << " holds neither the old nor the new entries after a kill at point " << n;
    if (run.AfterKill) run.AfterKill(n);
  };
  return dos::ForEachKillPoint(killed);
}

}  // namespace resource_kill
