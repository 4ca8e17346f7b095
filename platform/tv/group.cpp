/*
 * Owns a list of subviews and passes drawing, events, state changes, data records and streams on
 * to them. The list runs from back to front: element 0 is the rearmost view and the last element
 * the front one, so the order of a walk matters throughout. ExecView makes a view modal and
 * restores the surroundings afterwards, while Execute is the event loop that runs until endState
 * is set and accepted by Valid. In streams, links between sibling views are stored as positions
 * and resolved once the whole group has been read.
 */
#include "platform/tv/group.h"

#include <algorithm>

namespace {
// Depth of nested Execute loops; views closed during an event are deleted
// by the outermost loop only, when no handler can still refer to them.
int executeDepth = 0;
}  // namespace

TGroup::TGroup() {
  options |= ofSelectable | ofBuffered;
  eventMask = 0xFFFF;
  clip = GetExtent();
}

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable | ofBuffered;
  eventMask = 0xFFFF;
  clip = GetExtent();
}

TGroup::~TGroup() { DestroySubviews(); }

// Each view leaves the list before it is destroyed, so its destructor cannot be found through the
// group. A borrowed view is released instead, because the caller of ExecView owns it.
void TGroup::DestroySubviews() {
  current = nullptr;
  while (!subviews_.empty()) {
    std::unique_ptr<TView> p = std::move(subviews_.back());
    subviews_.pop_back();
    p->owner = nullptr;
    if (p->borrowed_) {
      p->borrowed_ = false;
      p.release();
    }
  }
}

// ---- membership ----

void TGroup::InsertView(std::unique_ptr<TView> p, TView* target) {
  p->owner = this;
  // Index 0 is the back, so without a target the view goes behind all others; with one it lands
  // directly in front of it.
  int at = target ? IndexOf(target) + 1 : 0;
  subviews_.insert(subviews_.begin() + at, std::move(p));
}

// Detaches the view from the list only; Remove takes care of owner and current.
std::unique_ptr<TView> TGroup::RemoveView(TView* p) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [p](const std::unique_ptr<TView>& v) { return v.get() == p; });
  if (it == subviews_.end()) return nullptr;
  std::unique_ptr<TView> result = std::move(*it);
  subviews_.erase(it);
  return result;
}

// Refuses a null view, a view that already has an owner, and a target from another group,
// returning null.
TView* TGroup::InsertBefore(std::unique_ptr<TView> p, TView* target) {
  if (!p || p->owner || (target && target->owner != this)) return nullptr;
  TView* raw = p.get();
  if (raw->options & ofCenterX) raw->origin.x = (size.x - raw->size.x) / 2;
  if (raw->options & ofCenterY) raw->origin.y = (size.y - raw->size.y) / 2;
  uint16_t saveState = raw->state;
  // Hidden during the insertion, so that Show runs once the view has its owner and its place. The
  // state is saved first because Hide clears sfVisible.
  raw->Hide();
  InsertView(std::move(p), target);
  if (saveState & sfVisible) raw->Show();
  if (saveState & sfActive) raw->SetState(sfActive, true);
  return raw;
}

std::unique_ptr<TView> TGroup::Remove(TView* p) {
  if (!p || p->owner != this) return nullptr;
  uint16_t saveState = p->state;
  // Hiding comes while the view still has its owner. The visible flag is then set again directly,
  // so a later insertion shows the view.
  p->Hide();
  std::unique_ptr<TView> result = RemoveView(p);
  if (current == p) current = nullptr;
  p->owner = nullptr;
  if (saveState & sfVisible) p->state |= sfVisible;
  if (p->borrowed_) {
    p->borrowed_ = false;
    result.release();  // the caller of ExecView owns it
    return nullptr;
  }
  return result;
}

// Dropping the returned pointer destroys the view, unless it was borrowed.
void TGroup::Delete(TView* p) { Remove(p); }

TView* TGroup::First() const { return subviews_.empty() ? nullptr : subviews_.back().get(); }

TView* TGroup::Last() const { return subviews_.empty() ? nullptr : subviews_.front().get(); }

TView* TGroup::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return subviews_[index].get();
}

int TGroup::IndexOf(const TView* p) const {
  for (int i = 0; i < Count(); ++i)
    if (subviews_[i].get() == p) return i;
  return -1;
}

// Returns a copy of the order, so callers can go on walking it while handlers insert or remove
// views.
std::vector<TView*> TGroup::FrontToBack() const {
  std::vector<TView*> v;
  v.reserve(subviews_.size());
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) v.push_back(it->get());
  return v;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
  // Membership is checked by address, so views the action deletes are never
  // touched again.
  for (TView* p : FrontToBack())
    if (IndexOf(p) >= 0) action(p);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) {
  for (TView* p : FrontToBack())
    if (IndexOf(p) >= 0 && test(p)) return p;
  return nullptr;
}

TView* TGroup::FirstMatch(uint16_t aState, uint16_t aOptions) {
  return FirstThat([=](TView* p) {
    return (p->state & aState) == aState && (p->options & aOptions) == aOptions;
  });
}

// ---- current view and focus ----

void TGroup::SetCurrent(TView* p, selectMode mode) {
  if (current == p) return;
  Lock();
  // The old view gives up the focus before the new one gets it.
  if ((state & sfFocused) && current) current->SetState(sfFocused, false);
  // enterSelect leaves the old view selected and leaveSelect does not select the new one again.
  // ExecView uses them as a pair, so the former current view stays selected throughout the modal
  // run.
  if (mode != selectMode::enterSelect && current) current->SetState(sfSelected, false);
  if (mode != selectMode::leaveSelect && p) p->SetState(sfSelected, true);
  if ((state & sfFocused) && p) p->SetState(sfFocused, true);
  current = p;
  Unlock();
}

void TGroup::ResetCurrent() { SetCurrent(FirstMatch(sfVisible, ofSelectable), selectMode::normalSelect); }

// Searches in a circle for a visible, enabled, selectable view and gives null when it is back at
// the start. Forwards means towards the back: with three views, index 0 is followed by (0 - 1 + 3)
// % 3 = 2.
TView* TGroup::FindNext(bool forwards) {
  if (!current) return nullptr;
  int n = Count();
  int start = IndexOf(current);
  if (start < 0) return nullptr;
  int i = start;
  for (;;) {
    i = forwards ? (i - 1 + n) % n : (i + 1) % n;
    if (i == start) return nullptr;
    TView* p = subviews_[i].get();
    if ((p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable))
      return p;
  }
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(forwards);
  // Having no other view to go to counts as success.
  return p ? p->Focus() : true;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards)) p->Select();
}

// ---- modal execution ----

uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  uint16_t saveOptions = p->options;
  TGroup* saveOwner = p->owner;
  TView* saveTopView = theTopView;
  TView* saveCurrent = current;
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  theTopView = p;
  // Without ofSelectable, FirstMatch and FindNext pass over the modal view.
  p->options &= ~ofSelectable;
  p->SetState(sfModal, true);
  SetCurrent(p, selectMode::enterSelect);
  if (!saveOwner) {
    // The mark has to be set before the pointer is wrapped: it makes Remove and DestroySubviews
    // release the view rather than delete it.
    p->borrowed_ = true;
    InsertBefore(std::unique_ptr<TView>(p), First());
  }
  uint16_t result = p->Execute();
  if (!saveOwner) Remove(p);
  if (saveCurrent && saveCurrent->owner == this)
    SetCurrent(saveCurrent, selectMode::leaveSelect);
  else
    ResetCurrent();
  p->SetState(sfModal, false);
  p->options = saveOptions;
  theTopView = saveTopView;
  SetCommands(saveCommands);
  return result;
}

// An endState of 0 means the loop goes on. When Valid refuses the command, endState is reset and
// events are handled again, so a failed check keeps the view open.
uint16_t TGroup::Execute() {
  ++executeDepth;
  do {
    endState = 0;
    do {
      TEvent e;
      GetEvent(e);
      HandleEvent(e);
      // A handler that used the event has turned it into evNothing; anything else was left
      // unhandled.
      if (e.what != evNothing) EventError(e);
      if (executeDepth == 1) CollectDestroyedViews();
    } while (endState == 0);
  } while (!Valid(endState));
  --executeDepth;
  return endState;
}

void TGroup::EndModal(uint16_t command) {
  if (state & sfModal)
    endState = command;
  else
    TView::EndModal(command);
}

// ---- drawing ----

void TGroup::Draw() { Redraw(); }

void TGroup::Redraw() { DrawSubViews(First(), nullptr); }

void TGroup::DrawSubViews(TView* p, TView* bottom) {
  while (p && p != bottom) {
    p->DrawView();
    p = p->NextView();
  }
}

void TGroup::Lock() { ++lockFlag; }

void TGroup::Unlock() {
  // An Unlock without a matching Lock is ignored; with nested locks just the last one draws.
  if (lockFlag > 0 && --lockFlag == 0) DrawView();
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Taken before SetBounds changes size: growing from 40x10 to 50x12 gives (10, 2). A plain move
  // gives (0, 0) and needs no new layout of the subviews.
  TPoint d{(bounds.b.x - bounds.a.x) - size.x, (bounds.b.y - bounds.a.y) - size.y};
  SetBounds(bounds);
  clip = GetExtent();
  if (d == TPoint{0, 0}) {
    DrawView();
    return;
  }
  Lock();
  ForEach([&](TView* p) {
    TRect r;
    p->CalcBounds(r, d);
    p->ChangeBounds(r);
  });
  Unlock();
}

// ---- events ----

void TGroup::DoHandleEvent(TView* p, TEvent& event) {
  // Membership is tested by address before p is read, as an earlier handler in the same walk may
  // have deleted it.
  if (!p || IndexOf(p) < 0) return;
  // Disabled views still receive broadcasts.
  if ((p->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents))) return;
  if (phase == phaseType::phPreProcess && !(p->options & ofPreProcess)) return;
  if (phase == phaseType::phPostProcess && !(p->options & ofPostProcess)) return;
  if (event.what & p->eventMask) p->HandleEvent(event);
}

// Focused events make three passes: views with ofPreProcess, the current view, then views with
// ofPostProcess. Positional events go to the frontmost view under the mouse, and the rest to every
// subview. Once a handler clears the event, its kind matches no event mask, so the remaining views
// ignore it.
void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what & focusedEvents) {
    phase = phaseType::phPreProcess;
    for (TView* p : FrontToBack()) DoHandleEvent(p, event);
    phase = phaseType::phFocused;
    DoHandleEvent(current, event);
    phase = phaseType::phPostProcess;
    for (TView* p : FrontToBack()) DoHandleEvent(p, event);
  } else {
    phase = phaseType::phFocused;
    if (event.what & positionalEvents) {
      DoHandleEvent(FirstThat([&](TView* p) { return p->ContainsMouse(event); }), event);
    } else {
      for (TView* p : FrontToBack()) DoHandleEvent(p, event);
    }
  }
  phase = phaseType::phFocused;
}

void TGroup::EventError(TEvent& event) {
  if (owner) owner->EventError(event);
}

// Active and dragging reach all subviews, focus just the current one, and exposure those that are
// visible.
void TGroup::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    Lock();
    ForEach([&](TView* p) { p->SetState(aState, enable); });
    Unlock();
  }
  if ((aState & sfFocused) && current) current->SetState(sfFocused, enable);
  if (aState & sfExposed) {
    ForEach([&](TView* p) {
      if (p->state & sfVisible) p->SetState(sfExposed, enable);
    });
  }
}

// Releasing the focus concerns the current view alone, and only if it has ofValidate. For other
// commands the first subview that refuses, from the front, ends the search.
bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    if (current && (current->options & ofValidate)) return current->Valid(command);
    return true;
  }
  return FirstThat([command](TView* p) { return !p->Valid(command); }) == nullptr;
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = hcNoContext;
  if (current) h = current->GetHelpCtx();
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

// The record holds the subviews' data from back to front without gaps: a rear view of 80 bytes
// puts the next one at offset 80. GetData and SetData walk in the same order, and rec must have
// room for this total.
size_t TGroup::DataSize() {
  size_t n = 0;
  for (auto& p : subviews_) n += p->DataSize();
  return n;
}

void TGroup::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  for (auto& v : subviews_) {
    v->GetData(p);
    p += v->DataSize();
  }
}

void TGroup::SetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  for (auto& v : subviews_) {
    v->SetData(p);
    p += v->DataSize();
  }
}

// ---- stream form ----

namespace {

// Every stored view takes at least its type word and the view's 22 bytes.
constexpr int32_t kMinViewStreamSize = 2 + 22;

// A link read from a stream that waits for its group's subviews.
struct PendingLink {
  TView* holder;
  // Counted from 1 at the front, as StreamIndexOf does.
  int index;
  std::function<bool(TView*)> resolve;
};

// The group whose subviews are being written or read: peer links count in
// it. Scopes nest with the groups.
struct LinkScope {
  const TGroup* group;
  int count = 0;  // subviews announced by the stream, while reading
  std::vector<PendingLink> links;
  LinkScope* outer;
};

LinkScope* currentScope = nullptr;

// Puts its scope on top of the chain and takes it off on every way out. It cannot be copied
// because currentScope points into the object.
class ScopeGuard {
 public:
  explicit ScopeGuard(const TGroup* g) : scope_{g, 0, {}, currentScope} { currentScope = &scope_; }
  ~ScopeGuard() { currentScope = scope_.outer; }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  LinkScope& scope() { return scope_; }

 private:
  LinkScope scope_;
};

}  // namespace

// The sibling may not have been read yet, so the link is noted in the scope and resolved by the
// group's constructor. Index 0 means no link.
void TView::AddPeerLink(TStream& s, std::function<bool(TView*)> resolve) {
  int index = s.ReadU16();
  if (index == 0 || s.Status != stOk || !currentScope) return;
  // Checked against the announced count, since the list is still growing.
  if (index > currentScope->count) {
    s.Error(stReadError, 0);
    return;
  }
  currentScope->links.push_back(PendingLink{this, index, std::move(resolve)});
  pendingLinks_ = true;
}

// Writes 0 for a null view, for one outside the group being stored, or when no group is being
// stored.
void TView::PutPeerViewPtr(TStream& s, const TView* p) const {
  int index = (p && currentScope) ? currentScope->group->StreamIndexOf(p) : 0;
  s.WriteU16(static_cast<uint16_t>(index));
}

// Removes a view's links from every nested scope, so that none of them is resolved for a view that
// is gone.
void TView::DropPendingLinks(const TView* holder) {
  for (LinkScope* scope = currentScope; scope; scope = scope->outer)
    std::erase_if(scope->links, [holder](const PendingLink& l) { return l.holder == holder; });
}

// Turns the list round: with three views, element 2 has index 1 and element 0 has index 3. A view
// from elsewhere gives 0.
int TGroup::StreamIndexOf(const TView* p) const {
  int i = IndexOf(p);
  return i < 0 ? 0 : Count() - i;
}

TView* TGroup::AtStreamIndex(int index) const {
  return index >= 1 && index <= Count() ? subviews_[Count() - index].get() : nullptr;
}

TView* TGroup::ReadSubViewLink(TStream& s) const {
  int index = s.ReadU16();
  if (index == 0 || s.Status != stOk) return nullptr;
  TView* v = AtStreamIndex(index);
  if (!v) s.Error(stReadError, 0);
  return v;
}

void TGroup::PutSubViewPtr(TStream& s, const TView* p) const {
  s.WriteU16(static_cast<uint16_t>(p ? StreamIndexOf(p) : 0));
}

TGroup::TGroup(TStream& s) : TView(s) {
  clip = GetExtent();
  int count = s.ReadU16();
  if (s.Status != stOk) return;
  // Rejects a damaged count before any subview is read. The widening keeps the product exact; the
  // largest is 65535 * 24 = 1572840.
  if (int64_t{count} * kMinViewStreamSize > s.GetSize() - s.GetPos()) {
    s.Error(stReadError, 0);
    return;
  }
  {
    ScopeGuard guard(this);
    LinkScope& scope = guard.scope();
    scope.count = count;
    for (int i = 0; i < count && s.Status == stOk; ++i) {
      std::unique_ptr<TView> v = s.GetAs<TView>();
      if (!v) {
        // Stored groups never hold nil entries; nor can anything else stand
        // in a view's place.
        if (s.Status == stOk) s.Error(stReadError, 0);
        break;
      }
      // Each view read goes behind the ones before it: the front one comes first.
      InsertView(std::move(v), nullptr);
    }
    // Runs after the last subview has been inserted, because links can point forwards and indexes
    // count from the front.
    if (s.Status == stOk) {
      for (PendingLink& link : scope.links)
        if (!link.resolve(AtStreamIndex(link.index))) {
          s.Error(stReadError, 0);
          break;
        }
    }
    // Done after errors too, because the scope holding these links ends here.
    for (PendingLink& link : scope.links) link.holder->pendingLinks_ = false;
  }
  if (s.Status != stOk) return;
  TView* cur = ReadSubViewLink(s);
  if (s.Status == stOk) SetCurrent(cur, selectMode::normalSelect);
}

// The order must match the stream constructor: the view itself, the count, the subviews from the
// front, then the index of the current one. The scope lets subviews write their links to siblings.
void TGroup::Store(TStream& s) const {
  TView::Store(s);
  ScopeGuard guard(this);
  s.WriteU16(static_cast<uint16_t>(Count()));
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) s.Put(it->get());
  PutSubViewPtr(s, current);
}
