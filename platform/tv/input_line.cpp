/*
 * Edits one line of text in data, with curPos, firstPos, selStart and selEnd as character indices
 * into it. HandleEvent changes text and positions for keys and mouse, AdjustFirstPos then scrolls
 * the cursor back into view after a key, and Draw paints from the same fields. SetData and GetData
 * exchange the text as a fixed-size record. An optional validator judges typed characters in
 * HandleEvent and the whole text in Valid.
 */
#include "platform/tv/input_line.h"

#include <algorithm>
#include <cstring>

#include "platform/tv/group.h"
#include "platform/tv/stream.h"

namespace {
const TPalette cpInputLine = TPaletteOf("\x13\x13\x14\x15");
constexpr char kLeftArrow = '\x11', kRightArrow = '\x10';
}  // namespace

// The limit is 255 because the data record holds the length in one byte.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen, std::unique_ptr<TValidator> aValidator)
    : TView(bounds), maxLen(std::clamp(aMaxLen, 0, 255)), validator(std::move(aValidator)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick | ofVersion20;
}

TInputLine::TInputLine(TStream& s) : TView(s), maxLen(s.ReadI16()) {
  curPos = s.ReadI16();
  firstPos = s.ReadI16();
  selStart = s.ReadI16();
  selEnd = s.ReadI16();
  // The record slot is maxLen + 1 bytes; no input line was made longer.
  if (maxLen < 0 || maxLen > 255) {
    maxLen = 0;
    s.Error(stReadError, 0);
    return;
  }
  data = s.ReadStr(static_cast<uint8_t>(maxLen));
  // Positions beyond the text would have the editing run off its end.
  const int len = static_cast<int>(data.size());
  for (int* p : {&curPos, &firstPos, &selStart, &selEnd}) *p = std::clamp(*p, 0, len);
  selStart = std::min(selStart, selEnd);
  // Older forms hold no validator; calling Get for them would eat bytes of whatever follows in the
  // stream.
  if ((options & ofVersion) >= ofVersion20) {
    std::unique_ptr<TObject> obj = s.Get();
    if (obj) {
      validator.reset(dynamic_cast<TValidator*>(obj.get()));
      // On success both pointers hold the object until the release; on a wrong type validator is
      // null and obj deletes it.
      if (validator)
        obj.release();
      else
        s.Error(stReadError, 0);
    }
  }
  // Store writes a validator entry even when there is none, so what is stored from here on must
  // carry the version flag.
  options |= ofVersion20;
}

void TInputLine::Store(TStream& s) const {
  TView::Store(s);
  for (int v : {maxLen, curPos, firstPos, selStart, selEnd}) s.WriteI16(static_cast<int16_t>(v));
  s.WriteStr(data);
  s.Put(validator.get());
}

size_t TInputLine::DataSize() {
  return static_cast<size_t>(maxLen) + 1;
}

void TInputLine::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  std::memset(p, 0, DataSize());
  size_t n = std::min(data.size(), static_cast<size_t>(maxLen));
  p[0] = static_cast<uint8_t>(n);
  std::memcpy(p + 1, data.data(), n);
}

void TInputLine::SetData(void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  size_t n = std::min<size_t>(p[0], static_cast<size_t>(maxLen));
  data.assign(reinterpret_cast<const char*>(p + 1), n);
  // This also resets the positions, which may lie beyond the end of a shorter new text.
  SelectAll(true);
}

const TPalette& TInputLine::GetPalette() const {
  return cpInputLine;
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return firstPos > 0;
  // The 2 stands for the arrow columns: with 12 characters in a width of 10, firstPos 0 gives 14
  // and can scroll, firstPos 4 gives 10 and stops.
  if (delta > 0) return static_cast<int>(data.size()) - firstPos + 2 > size.x;
  return false;
}

void TInputLine::Draw() {
  auto color = static_cast<uint8_t>(GetColor((state & sfFocused) ? 2 : 1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  if (firstPos < static_cast<int>(data.size()))
    b.MoveStr(1, std::string_view(data).substr(firstPos, std::max(0, size.x - 2)), color);
  if (CanScroll(1)) b.MoveChar(size.x - 1, kRightArrow, static_cast<uint8_t>(GetColor(4)), 1);
  if (state & sfSelected) {
    if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, static_cast<uint8_t>(GetColor(4)), 1);
    int l = std::max(0, selStart - firstPos);
    int r = std::min(size.x - 2, selEnd - firstPos);
    // Selection 0 to 12 at firstPos 4 and width 10 gives l = 0 and r = 8, so columns 1 to 8 change
    // colour.
    if (l < r) b.MoveChar(l + 1, 0, static_cast<uint8_t>(GetColor(3)), r - l);
  }
  WriteLine(0, 0, size.x, size.y, b);
  SetCursor(curPos - firstPos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
  selStart = 0;
  curPos = enable ? static_cast<int>(data.size()) : 0;
  selEnd = curPos;
  // Same limit as in AdjustFirstPos: 12 characters in a width of 10 start at 4, which puts the
  // cursor in the last column.
  firstPos = std::max(0, curPos - size.x + 2);
  DrawView();
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Gaining the selection marks the whole text; losing it clears the mark and scrolls back to the
  // start.
  if (aState == sfSelected || (aState == sfActive && (state & sfSelected)))
    SelectAll(enable);
  else if (aState == sfFocused)
    DrawView();
}

void TInputLine::SetValidator(std::unique_ptr<TValidator> aValidator) {
  validator = std::move(aValidator);
}

bool TInputLine::Valid(uint16_t command) {
  if (!validator) return true;
  if (command == cmValid) return validator->status == vsOk;
  if (command == cmCancel) return true;
  if (!validator->Valid(data)) {
    Select();
    return false;
  }
  return true;
}

// Does nothing on an empty selection. selStart and selEnd keep their old values afterwards, so
// HandleEvent sets them anew before drawing.
void TInputLine::DeleteSelect() {
  if (selStart < selEnd) {
    data.erase(selStart, selEnd - selStart);
    curPos = selStart;
  }
}

void TInputLine::AdjustFirstPos() {
  if (firstPos > curPos) firstPos = curPos;
  int i = curPos - size.x + 2;
  if (firstPos < i) firstPos = i;
  firstPos = std::max(0, firstPos);
}

int TInputLine::MouseDelta(const TEvent& event) {
  TPoint mouse = MakeLocal(event.mouse.where);
  if (mouse.x <= 0) return -1;
  if (mouse.x >= size.x - 1) return 1;
  return 0;
}

// Column 1 shows the character at firstPos: a click in column 3 at firstPos 4 gives 3 + 4 - 1 = 6.
// The left arrow's column counts as column 1.
int TInputLine::MousePos(const TEvent& event) {
  TPoint mouse = MakeLocal(event.mouse.where);
  int pos = std::max(mouse.x, 1) + firstPos - 1;
  return std::clamp(pos, 0, static_cast<int>(data.size()));
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(state & sfSelected)) return;

  if (event.what == evMouseDown) {
    int delta = MouseDelta(event);
    if (delta != 0 && CanScroll(delta)) {
      // Held on an arrow: the text scrolls while the button is down.
      do {
        if (CanScroll(delta)) {
          firstPos += delta;
          DrawView();
        }
      } while (MouseEvent(event, evMouseAuto));
    } else if (event.mouse.doubleClick) {
      SelectAll(true);
    } else {
      // The anchor stays put, so dragging left of it swaps the ends: anchor 5 and cursor 2 select
      // 2 to 5.
      int anchor = MousePos(event);
      do {
        if (event.what == evMouseAuto) {
          delta = MouseDelta(event);
          if (CanScroll(delta)) firstPos += delta;
        }
        curPos = MousePos(event);
        selStart = std::min(anchor, curPos);
        selEnd = std::max(anchor, curPos);
        DrawView();
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;

  // A key the validator refuses leaves everything as it was.
  const std::string oldData = data;
  const int oldCurPos = curPos, oldFirstPos = firstPos, oldSelStart = selStart, oldSelEnd = selEnd;
  const int len = static_cast<int>(data.size());
  bool keepSelection = false;
  const uint16_t key = CtrlToArrow(event.keyDown.keyCode);
  // Shift with a cursor key stretches the selection from where it began.
  const bool extend = (event.keyDown.shiftState & kbShift) &&
                      (key == kbLeft || key == kbRight || key == kbHome || key == kbEnd);
  int anchor = curPos;
  // The anchor is the end away from the cursor: with 1 to 3 selected and the cursor at 3 it is 1.
  if (extend && selStart < selEnd) anchor = curPos == selStart ? selEnd : selStart;
  switch (key) {
    case kbLeft:
      if (curPos > 0) --curPos;
      break;
    case kbRight:
      if (curPos < len) ++curPos;
      break;
    case kbHome:
      curPos = 0;
      break;
    case kbEnd:
      curPos = len;
      break;
    case kbBack:
      if (selStart == selEnd && curPos > 0) {
        selStart = curPos - 1;
        selEnd = curPos;
      }
      DeleteSelect();
      if (firstPos > 0) --firstPos;
      break;
    case kbDel:
      if (selStart == selEnd && curPos < len) {
        selStart = curPos;
        selEnd = curPos + 1;
      }
      DeleteSelect();
      break;
    case kbIns:
      SetState(sfCursorIns, !(state & sfCursorIns));
      keepSelection = true;
      break;
    default: {
      auto ch = static_cast<unsigned char>(event.keyDown.charCode);
      // The unsigned compare lets characters from 0x80 up count as text.
      if (ch >= ' ') {
        DeleteSelect();
        if ((state & sfCursorIns) && curPos < static_cast<int>(data.size())) data.erase(curPos, 1);
        // A full line drops the character, but the key is still used up. Selected or overwritten
        // text has already made room.
        if (static_cast<int>(data.size()) < maxLen) {
          data.insert(data.begin() + curPos, static_cast<char>(ch));
          ++curPos;
        }
        if (validator) {
          // The validator works on a copy, and a change it makes there is taken over with an
          // accepted key, cut to maxLen.
          std::string checked = data;
          if (!validator->IsValidInput(checked, false)) {
            data = oldData;
            curPos = oldCurPos;
            firstPos = oldFirstPos;
            selStart = oldSelStart;
            selEnd = oldSelEnd;
            keepSelection = true;
          } else {
            data = checked.substr(0, maxLen);
            curPos = std::min(curPos, static_cast<int>(data.size()));
          }
        }
      } else if (ch == 0x19) {  // Ctrl+Y empties the line
        data.clear();
        curPos = 0;
      } else {
        // The event stays uncleared, so the group can still use keys such as Tab or Enter.
        return;
      }
    }
  }
  if (extend) {
    selStart = std::min(anchor, curPos);
    selEnd = std::max(anchor, curPos);
  } else if (!keepSelection) {
    selStart = 0;
    selEnd = 0;
  }
  AdjustFirstPos();
  DrawView();
  ClearEvent(event);
}
