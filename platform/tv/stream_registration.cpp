/*
 * Ties the framework's view and validator classes to their stream type ids. Each function makes
 * its RegisterType calls inside the initializer of a function-local static, which C++ runs on the
 * first call alone, even when threads call together. The functions depend on one another in no way
 * that shows here, but the classes of a group must be registered before a stream is asked to Get
 * or Put one of them. The results of RegisterType are dropped, so a clash of ids goes unreported
 * here.
 */
#include "platform/tv/stream_registration.h"

#include "platform/tv/background.h"
#include "platform/tv/button.h"
#include "platform/tv/check_boxes.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/frame.h"
#include "platform/tv/group.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/list_viewer.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/menu_box.h"
#include "platform/tv/param_text.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/scroller.h"
#include "platform/tv/static_text.h"
#include "platform/tv/status_line.h"
#include "platform/tv/stream.h"
#include "platform/tv/validator.h"
#include "platform/tv/window.h"

// RegisterType refuses an id it knows already; the flags keep a second call
// from even asking, so that a test may register again without noise.

void RegisterViews() {
  static const bool done = [] {
    RegisterType(MakeStreamRec<TView>(kViewTypeId));
    RegisterType(MakeStreamRec<TFrame>(kFrameTypeId));
    RegisterType(MakeStreamRec<TScrollBar>(kScrollBarTypeId));
    RegisterType(MakeStreamRec<TScroller>(kScrollerTypeId));
    RegisterType(MakeStreamRec<TListViewer>(kListViewerTypeId));
    RegisterType(MakeStreamRec<TGroup>(kGroupTypeId));
    RegisterType(MakeStreamRec<TWindow>(kWindowTypeId));
    // The value only gives the static something to be initialized with; the work is in the calls
    // before it.
    return true;
  }();
  (void)done;
}

void RegisterDialogs() {
  static const bool done = [] {
    // A record names one exact class through its typeid, so a class derived from a registered one
    // needs its own line and its own id.
    RegisterType(MakeStreamRec<TDialog>(kDialogTypeId));
    RegisterType(MakeStreamRec<TInputLine>(kInputLineTypeId));
    RegisterType(MakeStreamRec<TButton>(kButtonTypeId));
    RegisterType(MakeStreamRec<TCluster>(kClusterTypeId));
    RegisterType(MakeStreamRec<TRadioButtons>(kRadioButtonsTypeId));
    RegisterType(MakeStreamRec<TCheckBoxes>(kCheckBoxesTypeId));
    RegisterType(MakeStreamRec<TListBox>(kListBoxTypeId));
    RegisterType(MakeStreamRec<TStaticText>(kStaticTextTypeId));
    RegisterType(MakeStreamRec<TLabel>(kLabelTypeId));
    RegisterType(MakeStreamRec<TParamText>(kParamTextTypeId));
    return true;
  }();
  (void)done;
}

void RegisterApp() {
  static const bool done = [] {
    RegisterType(MakeStreamRec<TBackground>(kBackgroundTypeId));
    RegisterType(MakeStreamRec<TDeskTop>(kDeskTopTypeId));
    return true;
  }();
  (void)done;
}

void RegisterMenus() {
  static const bool done = [] {
    RegisterType(MakeStreamRec<TMenuBar>(kMenuBarTypeId));
    RegisterType(MakeStreamRec<TMenuBox>(kMenuBoxTypeId));
    RegisterType(MakeStreamRec<TStatusLine>(kStatusLineTypeId));
    return true;
  }();
  (void)done;
}

void RegisterValidators() {
  static const bool done = [] {
    // TValidator and TLookupValidator can read themselves from a stream too, but get no id: their
    // stream form serves as the first part of a derived validator's.
    RegisterType(MakeStreamRec<TFilterValidator>(kFilterValidatorTypeId));
    // This validator's strings are a nested object read with Get, so the collection's type must be
    // registered as well, which is left to the caller.
    RegisterType(MakeStreamRec<TStringLookupValidator>(kStringLookupValidatorTypeId));
    return true;
  }();
  (void)done;
}
