// The stream forms of the framework views that the program's own stored
// controls build on: the view's geometry and flags, a static text's text,
// a list box's viewer fields and list. The framework has no view stream
// forms of its own yet; when it gets them, these give way to them.
//
// Links to sibling views (a list's scroll bars) need the owning group's
// stream form to be resolved; until there is one they are written as nil
// and read back as nil.
#pragma once

#include "platform/tv/list_box.h"
#include "platform/tv/static_text.h"
#include "platform/tv/stream.h"

namespace view_stream {

// Origin, size, cursor (16-bit pairs), grow and drag mode (bytes), help
// context, state, options, event mask (16-bit words): 22 bytes.
void StoreView(TStream& s, const TView& v);
// Focus and activity are not taken from a file: they belong to the
// running program.
void LoadView(TStream& s, TView& v);

// The view, then the text as a counted string.
void StoreStaticText(TStream& s, const TStaticText& v);
void LoadStaticText(TStream& s, TStaticText& v);

// The view, the two scroll bar links (16-bit, 0 for nil), the number of
// columns, top item, focused item and range (16-bit), then the list
// through Put (nil when there is none).
void StoreListBox(TStream& s, const TListBox& v);
// The list read back becomes the list box's own.
void LoadListBox(TStream& s, TListBox& v);

}  // namespace view_stream
