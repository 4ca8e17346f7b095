// The program's status line: the keys of the help context, then a hint for
// that context from HINT.RES and the free memory. ShowStatusMessage writes a
// transient message over it while files are read and written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/resource_file.h"
#include "platform/tv/status_line.h"
#include "platform/tv/string_list.h"

inline constexpr uint16_t kHintStatusLineTypeId = 2099;

// " (" + the free bytes with thousands dots, at least 7 wide, + " Byte frei)".
std::string FreeMemoryText(uint32_t freeBytes);

class THintStatusLine : public TStatusLine {
 public:
  // Loads the hint list "HINTSTRINGS" from hintFile (HINT.RES in the current
  // directory), with stream error reporting as installed: a file that cannot
  // be opened ends the program naming HINT.RES. A file without the list
  // gives empty hints.
  THintStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> aDefs,
                  const std::string& hintFile = "HINT.RES");

  // The framework's status line form; a line read from a stream has no
  // hint list (the program never stores its status line).
  explicit THintStatusLine(TStream& s) : TStatusLine(s) {}
  void Store(TStream& s) const { TStatusLine::Store(s); }

  // The hint for the context followed by the free memory.
  std::string Hint(uint16_t aHelpCtx) override;
  // Draws anew even though the context has not changed (the free memory has).
  void ForceUpdate();

  std::unique_ptr<TStringList> HintList;  // may be nullptr

 private:
  // The list reads its strings from this file's stream when asked.
  std::unique_ptr<TResourceFile> hintFile_;
};

// Registers type 2099; repeated calls do nothing.
void RegisterHintStatusLine();

// Writes Text over the status line at once, in its normal colour, from
// column 0; it stays until the status line is next drawn.
void ShowStatusMessage(const std::string& text);
