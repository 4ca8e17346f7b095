/*
 * Builds the About dialog and hands it to the caller, who shows it. The emblem is drawn as text:
 * eight pixel rows are folded in pairs into four lines of block characters, each placed in a
 * static text of its own. Below them come the name, the version with its mode word, the subtitle
 * and the OK button.
 */
#include "shell/about_box.h"

#include "common/program_commands.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/static_text.h"

namespace {

// The emblem as pixels, two pixel rows to a text row: upper and lower half
// blocks and full blocks.
constexpr const char* kEmblemPixels[8] = {
    "                                      ",
    "  ###### .####. #####. ##..## .####.  ",
    "  ###### ##..## ##..## ##..## ##..##  ",
    "  ..##.. ##..## #####. ##..## ##..##  ",
    "  ..##.. ###### ##.##. ##..## ##..##  ",
    "  ..##.. ##..## ##..## .####. ##..##  ",
    "  ..##.. ##..## ##..## ..##.. .####.  ",
    "                                      ",
};

// Takes row 0 to 3. The 38 pixels and a full block at each end make 40 characters, the width of
// the static texts. Only '#' is lit; '.' and ' ' are both dark. In row 1, column 2 has '#' above
// '.', which gives the upper half block.
std::string EmblemLine(int row) {
  const char kFull = static_cast<char>(219), kUpper = static_cast<char>(223),
             kLower = static_cast<char>(220);
  std::string line(1, kFull);
  const std::string top = kEmblemPixels[2 * row], bottom = kEmblemPixels[2 * row + 1];
  for (size_t x = 0; x < top.size(); ++x) {
    const bool t = top[x] == '#', b = bottom[x] == '#';
    line += t && b ? kFull : t ? kUpper : b ? kLower : ' ';
  }
  line += kFull;
  return line;
}

}  // namespace

std::unique_ptr<TView> MakeAboutBox(bool protectedMode) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 44, 20), "");
  // The rectangle only sets the size; ofCentered decides the position.
  d->options |= ofCentered;
  d->helpCtx = hcDialog;
  for (int r = 1; r <= 4; ++r)
    d->Insert(std::make_unique<TStaticText>(TRect(2, r, 42, r + 1), EmblemLine(r - 1)));
  d->Insert(std::make_unique<TStaticText>(TRect(2, 6, 42, 7), "\3Tarvo"));
  d->Insert(std::make_unique<TStaticText>(
      TRect(2, 7, 42, 8),
      std::string("\3Version 2.03 (") + (protectedMode ? "Protected" : "Real") + " Mode)"));
  d->Insert(std::make_unique<TStaticText>(TRect(2, 8, 42, 9), "\3Gewerbesteuer-Berechnung"));
  d->Insert(std::make_unique<TButton>(TRect(17, 17, 27, 19), "O~k~", cmOK, bfDefault));
  // Called after the last insertion, so that the button is there to be selected.
  d->SelectNext(false);
  return d;
}
