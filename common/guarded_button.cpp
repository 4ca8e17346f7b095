/*
 * Filters one broadcast out of a button's events and registers the class for storing under the
 * plain button's type number.
 */
#include "common/guarded_button.h"

#include "platform/tv/stream.h"
#include "platform/tv/stream_registration.h"

void TGuardedButton::HandleEvent(TEvent& event) {
  // The dropped event is not cleared here, and a disabled button still passes its other events to
  // TButton.
  if ((state & sfDisabled) && event.what == evBroadcast && event.message.command == cmDefault)
    return;
  TButton::HandleEvent(event);
}

void RegisterGuardedButton() {
  static const bool done = [] {
    TStreamRec rec;
    rec.ObjType = kButtonTypeId;
    rec.Type = typeid(TGuardedButton);
    rec.Store = [](const TObject& obj, TStream& s) {
      static_cast<const TGuardedButton&>(obj).Store(s);
    };
    return RegisterType(rec);
  }();
  (void)done;
}
