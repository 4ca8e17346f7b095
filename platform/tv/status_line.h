// The bottom line: the keys of the current help context with their
// commands, and a hint for that context after a vertical bar.
#pragma once

#include <memory>
#include <string>

#include "platform/tv/view.h"

struct TStatusItem {
  std::string text;  // "~F3~ Open"; empty: the key works but is not shown
  uint16_t keyCode = 0;
  uint16_t command = 0;
  std::unique_ptr<TStatusItem> next;
};

// The items shown while the help context lies in min..max.
struct TStatusDef {
  uint16_t min = 0, max = 0;
  std::unique_ptr<TStatusItem> items;
  std::unique_ptr<TStatusDef> next;
};

std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);
std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);

class TStatusLine : public TView {
 public:
  TStatusLine();
  TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> aDefs);
  // Stream form: the view's, the number of definitions (16-bit), each its
  // min and max context (16-bit) and its number of items (16-bit), each
  // item its text as a counted string, key code and command (16-bit).
  explicit TStatusLine(TStream& s);
  void Store(TStream& s) const;

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual std::string Hint(uint16_t aHelpCtx);
  // Redraws when the help context of the top view differs from helpCtx, the
  // context last shown (a subclass may change helpCtx to force a redraw).
  void Update();

  // Picks the items of the definition for helpCtx (after defs changed).
  void FindItems();

  std::unique_ptr<TStatusDef> defs;
  TStatusItem* items = nullptr;  // of the definition for helpCtx

 private:
  void DrawSelect(TStatusItem* selected);
  TStatusItem* ItemMouseIsIn(TPoint mouse);
};
