// A view made of subviews. The group owns its subviews; it routes events to
// them, keeps the current (selected) one and exchanges data in their
// insertion order.
//
// Z-order: new views go in front. First() is the front-most view, Last()
// the back-most; At(0) is the back-most, which for views that were never
// reordered is the first inserted, so At/IndexOf count in insertion order
// (the order of Tab, GetData and SetData).
//
// Showing or inserting a selectable view makes the front-most selectable
// view current; a dialog that was just filled calls SelectNext(false) to
// move on to its first inserted control.
//
// Events: keys and commands go to the views with ofPreProcess, then to the
// current view, then to the views with ofPostProcess; mouse events to the
// front-most view under the mouse; broadcasts to every view.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tv/stream.h"
#include "platform/tv/view.h"

class TGroup : public TView {
 public:
  TGroup();
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Stream form: the view's, the number of subviews (16-bit), each subview
  // through Put from the front to the back, then the current view as a
  // subview link. A damaged list (a count larger than the bytes left, a
  // nil or non-view entry, a link outside the list) fails the stream, and
  // Get then gives nil rather than a group with holes.
  explicit TGroup(TStream& s);
  void Store(TStream& s) const;
  // Links to own subviews: the 1-based index counted from the front, 0 for
  // none. Reading one is only valid once the subviews are read.
  template <class T>
  void GetSubViewPtr(TStream& s, T*& p) const {
    TView* v = ReadSubViewLink(s);
    p = dynamic_cast<T*>(v);
    if (v && !p) s.Error(stReadError, 0);
  }
  void PutSubViewPtr(TStream& s, const TView* p) const;
  // The index a subview has in the stream form, 0 when p is not one.
  int StreamIndexOf(const TView* p) const;
  TView* AtStreamIndex(int index) const;

  // Takes ownership and puts the view in front; returns it typed.
  template <class T>
  T* Insert(std::unique_ptr<T> p) {
    T* raw = p.get();
    InsertBefore(std::move(p), First());
    return raw;
  }
  // Inserts just in front of target (nullptr: behind all other views).
  TView* InsertBefore(std::unique_ptr<TView> p, TView* target);
  // Takes the view out and hands its ownership back (nullptr if not a subview).
  std::unique_ptr<TView> Remove(TView* p);
  // Takes the view out and deletes it.
  void Delete(TView* p);

  TView* First() const;
  TView* Last() const;
  TView* At(int index) const;
  int IndexOf(const TView* p) const;  // -1 when p is not a subview
  int Count() const { return static_cast<int>(subviews_.size()); }
  // Front to back. Views the action removes or deletes are skipped.
  void ForEach(const std::function<void(TView*)>& action);
  TView* FirstThat(const std::function<bool(TView*)>& test);
  TView* FirstMatch(uint16_t aState, uint16_t aOptions);

  // Current view and focus.
  void SetCurrent(TView* p, selectMode mode);
  void ResetCurrent();
  TView* FindNext(bool forwards);
  bool FocusNext(bool forwards);
  void SelectNext(bool forwards);

  // Modal execution: runs p (inserting it for the time of the run if it has
  // no owner; the caller keeps its ownership) and returns the command that
  // ended it.
  uint16_t ExecView(TView* p);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;

  void Draw() override;
  void Redraw();
  void DrawSubViews(TView* p, TView* bottom);
  // Screen updates wait while the group is locked; the last Unlock redraws it.
  void Lock();
  void Unlock();

  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;
  uint16_t GetHelpCtx() override;
  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(void* rec) override;
  void EventError(TEvent& event) override;

  TView* current = nullptr;
  phaseType phase = phaseType::phFocused;
  TRect clip;  // where drawing of subviews may reach, in own coordinates
  uint16_t endState = 0;
  int lockFlag = 0;

 protected:
  void DestroySubviews();
  std::vector<std::unique_ptr<TView>> subviews_;  // back to front

 private:
  void InsertView(std::unique_ptr<TView> p, TView* target);
  TView* ReadSubViewLink(TStream& s) const;
  std::unique_ptr<TView> RemoveView(TView* p);
  void DoHandleEvent(TView* p, TEvent& event);
  std::vector<TView*> FrontToBack() const;
  friend class TView;
};
