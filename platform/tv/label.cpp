/*
 * Draws a caption and hands the focus to the linked view. Clicks and hot keys go from HandleEvent
 * to FocusLink; broadcasts about focus changes update light, from which Draw picks its colours.
 */
#include "platform/tv/label.h"

#include "platform/tv/group.h"
#include "platform/tv/hot_key.h"

namespace {
const TPalette cpLabel = TPaletteOf("\x07\x08\x09\x09");
constexpr char kMarker = '\x1A';  // the arrow that shows the highlight without colour
}  // namespace

TLabel::TLabel(const TRect& bounds, std::string aText, TView* aLink)
    : TStaticText(bounds, std::move(aText)), link(aLink) {
  options |= ofPreProcess | ofPostProcess;
  // Needed for the focus broadcasts that switch the highlight.
  eventMask |= evBroadcast;
}

TLabel::TLabel(TStream& s) : TStaticText(s), link(nullptr) {
  GetPeerViewPtr(s, link);
}

void TLabel::Store(TStream& s) const {
  TStaticText::Store(s);
  PutPeerViewPtr(s, link);
}

const TPalette& TLabel::GetPalette() const {
  return cpLabel;
}

void TLabel::Draw() {
  uint16_t color = light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(color), size.x);
  if (!text.empty()) b.MoveCStr(1, text, color);
  if (ShowMarkers && light) b.PutChar(0, kMarker);
  WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  // A disabled or unselectable link gets no focus, yet the event is used up all the same.
  if (link && (link->options & ofSelectable) && !(link->state & sfDisabled)) link->Focus();
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink(event);
  } else if (event.what == evKeyDown) {
    // The plain letter counts only after the current view has passed it up; otherwise typing it
    // into a field would jump away.
    bool plain = owner && owner->phase == phaseType::phPostProcess;
    if (IsHotKey(event, HotKey(text), plain)) FocusLink(event);
  } else if (event.what == evBroadcast && link &&
             (event.message.command == cmReceivedFocus ||
              event.message.command == cmReleasedFocus)) {
    light = (link->state & sfFocused) != 0;
    DrawView();
  }
}
