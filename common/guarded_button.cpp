#include "common/guarded_button.h"

void TGuardedButton::HandleEvent(TEvent& event) {
  if ((state & sfDisabled) && event.what == evBroadcast && event.message.command == cmDefault)
    return;
  TButton::HandleEvent(event);
}
