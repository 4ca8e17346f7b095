// The base of everything on the screen: a rectangle inside its owner that
// draws itself, reacts to events and takes part in focus and data exchange.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/term/screen_buffer.h"
#include "platform/tv/command_set.h"
#include "platform/tv/commands.h"
#include "platform/tv/draw_buffer.h"
#include "platform/tv/event.h"
#include "platform/tv/keys.h"
#include "platform/tv/object.h"
#include "platform/tv/palette.h"
#include "platform/tv/rect.h"
#include "platform/tv/view_consts.h"

class TGroup;
class TStream;

// Shadow of views with sfShadow: offset right and down, drawn by darkening
// what lies beneath.
inline TPoint ShadowSize{2, 1};
inline uint8_t ShadowAttr = 0x08;
// Colour of an index that a palette chain cannot map.
inline uint8_t ErrorAttr = 0xCF;
// On monochrome screens, markers show what colour would show.
inline bool ShowMarkers = false;

class TView : public TObject {
 public:
  TView();
  explicit TView(const TRect& bounds);
  ~TView() override;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Stream form: origin, size and cursor as 16-bit pairs, grow and drag
  // mode bytes, help context, state, options and event mask as 16-bit
  // words (22 bytes). Selection, focus, activity and exposure belong to the
  // running program and are neither written nor taken from a stream; nor
  // is a modal state taken from one.
  explicit TView(TStream& s);
  void Store(TStream& s) const;

  // Geometry.
  TRect GetBounds() const;
  TRect GetExtent() const;
  TRect GetClipRect() const;
  void SetBounds(const TRect& bounds);
  virtual void ChangeBounds(const TRect& bounds);
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  void Locate(TRect bounds);
  void GrowTo(int x, int y);
  void MoveTo(int x, int y);
  TPoint MakeGlobal(TPoint source) const;
  TPoint MakeLocal(TPoint source) const;
  bool MouseInView(TPoint mouse) const;
  bool ContainsMouse(const TEvent& event) const;
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // Drawing.
  virtual void Draw();
  void DrawView();
  bool Exposed() const;
  virtual const TPalette& GetPalette() const;
  uint8_t MapColor(uint8_t color) const;
  // Low byte: colour of index (color & 0xFF); high byte: of index (color >> 8).
  uint16_t GetColor(uint16_t color) const;
  void WriteBuf(int x, int y, int w, int h, const term::Cell* buf);
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) { WriteBuf(x, y, w, h, buf.data); }
  void WriteChar(int x, int y, char c, uint8_t color, int count);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
  void WriteStr(int x, int y, std::string_view str, uint8_t color);
  void DrawHide(TView* lastView);
  void DrawShow(TView* lastView);
  void DrawUnderView(bool doShadow, TView* lastView);
  void DrawUnderRect(const TRect& r, TView* lastView);

  // Cursor. The hardware cursor follows the focused view; it is placed
  // when the screen is sent to the terminal.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();
  void DrawCursor() {}
  void ResetCursor() {}

  // Events.
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  virtual void EventError(TEvent& event);
  void ClearEvent(TEvent& event);
  // Whether an event waits, without waiting for one.
  virtual bool EventAvail();
  void KeyEvent(TEvent& event);
  // Waits for the next mouse event of the mask; false when the button was released.
  bool MouseEvent(TEvent& event, uint16_t mask);
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  virtual bool Valid(uint16_t command);

  // State, focus, order.
  virtual void SetState(uint16_t aState, bool enable);
  bool GetState(uint16_t aState) const { return (state & aState) == aState; }
  void Select();
  bool Focus();
  void Show();
  void Hide();
  void MakeFirst();
  void PutInFrontOf(TView* target);
  TView* NextView() const;  // the view behind this one, or nullptr
  TView* PrevView() const;  // the view in front of this one, or nullptr
  TView* TopView();
  virtual uint16_t GetHelpCtx();

  // Data records.
  virtual size_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(void* rec);

  // The commands 0-255 that are enabled, shared by all views.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  static TCommandSet curCommandSet;
  static bool commandSetChanged;
  // The view that ExecView runs at the moment, or nullptr.
  static TView* theTopView;

  // Only the root of the view tree has a screen: the application's.
  virtual term::ScreenBuffer* RootScreen() { return nullptr; }
  // Whether the cell at local (x, y) shows on the screen.
  bool CellShownAt(int x, int y) const { return CellShown(x, y, nullptr); }

  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = hcNoContext;
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

 protected:
  // A link to a sibling view, in a stream the 1-based index of the sibling
  // among the owner's subviews counted from the front (0: none). Storing
  // counts within the group being stored; a link read is set once that
  // group has read all its subviews and stays nil until then. A link to a
  // view of the wrong kind, or beyond the subviews, fails the stream.
  template <class T>
  void GetPeerViewPtr(TStream& s, T*& p) {
    p = nullptr;
    AddPeerLink(s, [&p](TView* v) {
      p = dynamic_cast<T*>(v);
      return v == nullptr || p != nullptr;
    });
  }
  void PutPeerViewPtr(TStream& s, const TView* p) const;

  // Shared by the row writers: whether the cell at local (x, y) shows on the
  // screen, and whether a shadow in front darkens it.
  bool CellShown(int x, int y, bool* shadowed) const;
  // The part of r (in own coordinates) that lies within the root view: what
  // a view far larger than the screen needs to draw at most.
  TRect WithinRoot(const TRect& r) const;

 private:
  void MoveGrow(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
                uint8_t mode);
  void AddPeerLink(TStream& s, std::function<bool(TView*)> resolve);
  static void DropPendingLinks(const TView* holder);
  // Set while ExecView runs a view that its caller owns.
  bool borrowed_ = false;
  // Set while the view waits for links read from a stream to be resolved.
  bool pendingLinks_ = false;
  friend class TGroup;
};

// Sends an event to receiver; returns the infoPtr of the event after it was
// handled (the view that cleared it), or nullptr when nobody handled it.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Removes the view from its owner and deletes it once the event being
// handled is finished, so that a view may close itself from its own handler.
void Destroy(TView* view);
// Deletes the views given to Destroy; the outermost event loop calls it.
void CollectDestroyedViews();
