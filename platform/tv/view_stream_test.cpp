/*
 * Checks the stream form of views, controls, menus and whole desktops in three ways: against
 * pinned bytes, by a round trip, and with damaged or truncated input. Stored turns an object into
 * bytes and Loaded turns bytes into an object and a status; the types must be registered before
 * either. Two fixtures build a desktop and a dialog, and the tests compare the loaded tree with
 * the fixture's by position, as pointers differ between the trees. Damaged cases overwrite bytes
 * at fixed offsets, so a change to a stored form also moves those offsets.
 */
#include <gtest/gtest.h>

#include "platform/tv/draw_buffer.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/background.h"
#include "platform/tv/button.h"
#include "platform/tv/check_boxes.h"
#include "platform/tv/collection.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/frame.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/param_text.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/scroller.h"
#include "platform/tv/static_text.h"
#include "platform/tv/status_line.h"
#include "platform/tv/stream.h"
#include "platform/tv/stream_registration.h"
#include "platform/tv/test_bytes.h"
#include "platform/tv/validator.h"
#include "platform/tv/window.h"

namespace {

// Called by every test, directly or through a fixture or helper, so that each one can run alone
// and in any order. Repeated calls must therefore be harmless, which
// RegistrationIsIdempotentAndUsesFrameworkIds checks.
void RegisterAll() {
  RegisterApp();
  RegisterDialogs();
  RegisterMenus();
  RegisterCollections();
  RegisterValidators();
  RegisterViews();
}

std::string Stored(const TObject* obj) {
  TMemoryStream s;
  s.Put(obj);
  // EXPECT is needed here because ASSERT can only be used in functions that return void.
  EXPECT_EQ(s.Status, stOk);
  return s.Bytes();
}

// The stream ends with this function, so its status has to be copied out for tests that expect a
// failure. The object must stand on its own afterwards.
template <class T>
std::unique_ptr<T> Loaded(const std::string& bytes, int* status = nullptr) {
  TMemoryStream s(bytes);
  std::unique_ptr<T> obj = s.GetAs<T>();
  if (status) *status = s.Status;
  return obj;
}

TEST(ViewStream, ViewFormIsPinned) {
  RegisterAll();
  // Stored as origin and size: the corners (1,2) and (11,5) give a size of 10 by 3, which are the
  // words 0A00 and 0300 with the low byte first.
  TView v(TRect(1, 2, 11, 5));
  v.cursor = {3, 0};
  v.growMode = gfGrowHiX;
  v.helpCtx = 0x1234;
  // Of these, sfVisible (0x001) and sfShadow (0x008) reach the stream, giving the word 0900. The
  // drag mode 20 and the event mask 1101 in the form below are the defaults of a new view.
  v.state = sfVisible | sfShadow | sfSelected | sfFocused;  // the last two stay behind
  v.options = ofSelectable | ofFramed;
  const std::string form = Hex(
      "0100"                 // TView
      "0100 0200 0A00 0300"  // origin, size
      "0300 0000"            // cursor
      "04 20 3412"           // grow mode, drag mode, help context
      "0900 0900 1101");     // state, options, event mask
  EXPECT_EQ(ToHex(Stored(&v)), ToHex(form));

  auto back = Loaded<TView>(form);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetBounds(), TRect(1, 2, 11, 5));
  EXPECT_EQ(back->cursor, (TPoint{3, 0}));
  EXPECT_EQ(back->state, sfVisible | sfShadow);
  EXPECT_EQ(back->options, ofSelectable | ofFramed);
  EXPECT_EQ(back->eventMask, 0x0111);
  EXPECT_EQ(back->helpCtx, 0x1234);
  EXPECT_EQ(back->dragMode, dmLimitLoY);

  // A size no screen has (32767 rows, -5 columns) is cut to what one can.
  std::string huge = form;
  // The size follows 2 bytes of type and 4 of origin, hence offset 6. FBFF is -5 and FF7F is
  // 32767.
  huge.replace(6, 4, Hex("FBFF FF7F"));
  back = Loaded<TView>(huge);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size, (TPoint{0, kMaxViewWidth}));
}

TEST(ViewStream, StaticTextFormIsPinned) {
  RegisterAll();
  // The control character counts as part of the text, so the stored length is 6 for five letters.
  // The width is 44 - 3 = 41, or 0x29.
  TStaticText t(TRect(3, 2, 44, 6), "\x03" "Hallo");
  const std::string form = Hex(
      "1100"                                // TStaticText
      "0300 0200 2900 0400 0000 0000"       // origin, size, cursor
      "04 20 0000 0100 0000 1101"           // grow, drag, help, state, options, events
      "06 03 48616C6C6F");                  // the text
  EXPECT_EQ(ToHex(Stored(&t)), ToHex(form));
  auto back = Loaded<TStaticText>(form);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->text, "\x03" "Hallo");
  EXPECT_EQ(back->GetBounds(), TRect(3, 2, 44, 6));
}

// The numbers are part of the stored form: changing one would make existing streams unreadable or
// have them read as another type.
TEST(ViewStream, RegistrationIsIdempotentAndUsesFrameworkIds) {
  RegisterAll();
  RegisterAll();
  const struct {
    std::unique_ptr<TObject> obj;
    uint16_t id;
  } cases[] = {
      {std::make_unique<TView>(TRect()), 1},
      {std::make_unique<TFrame>(TRect()), 2},
      {std::make_unique<TScrollBar>(TRect(0, 0, 1, 5)), 3},
      {std::make_unique<TScroller>(TRect(), nullptr, nullptr), 4},
      {std::make_unique<TListViewer>(TRect(), 1, nullptr, nullptr), 5},
      {std::make_unique<TGroup>(TRect()), 6},
      {std::make_unique<TWindow>(TRect(0, 0, 20, 8), "W", 1), 7},
      {std::make_unique<TDialog>(TRect(0, 0, 20, 8), "D"), 10},
      {std::make_unique<TInputLine>(TRect(), 5), 11},
      {std::make_unique<TButton>(TRect(), "B", cmOK, bfNormal), 12},
      {std::make_unique<TCluster>(TRect(), std::vector<std::string>{}), 13},
      {std::make_unique<TRadioButtons>(TRect(), std::vector<std::string>{}), 14},
      {std::make_unique<TCheckBoxes>(TRect(), std::vector<std::string>{}), 15},
      {std::make_unique<TListBox>(TRect(), 1, nullptr), 16},
      {std::make_unique<TStaticText>(TRect(), ""), 17},
      {std::make_unique<TLabel>(TRect(), "", nullptr), 18},
      {std::make_unique<TParamText>(TRect(), "", 0), 20},
      {std::make_unique<TBackground>(TRect(), ' '), 30},
      {std::make_unique<TDeskTop>(TRect(0, 0, 80, 23)), 31},
      {std::make_unique<TMenuBar>(TRect(0, 0, 80, 1), nullptr), 40},
      {std::make_unique<TStatusLine>(TRect(0, 24, 80, 25), nullptr), 42},
      {std::make_unique<TFilterValidator>("0123456789"), 81},
      {std::make_unique<TStringLookupValidator>(nullptr), 83},
  };
  // The lookup goes by the object's dynamic type, so a derived class that was not registered
  // itself shows up here.
  for (const auto& c : cases) EXPECT_EQ(RegisteredTypeId(*c.obj), c.id) << typeid(*c.obj).name();
}

// A desktop with a window holding scroll bars and a scroller, and a window
// whose current view is not its front one.
struct DesktopFixture {
  // A new desktop already holds its background, so with the two windows below it has three
  // subviews.
  std::unique_ptr<TDeskTop> desk = std::make_unique<TDeskTop>(TRect(0, 0, 80, 23));
  TWindow* report = nullptr;
  TWindow* other = nullptr;
  TScroller* scroller = nullptr;
  TView* backControl = nullptr;

  DesktopFixture() {
    RegisterAll();
    auto w = std::make_unique<TWindow>(TRect(2, 1, 50, 15), "Bericht", 1);
    TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect r = w->GetExtent();
    r.Grow(-1, -1);
    scroller = w->Insert(std::make_unique<TScroller>(r, h, v));
    // The limits come before the scrolling, so that the position (5, 17) lies within a range of 80
    // by 200. Values that differ from the defaults show that they were stored.
    scroller->SetLimit(80, 200);
    scroller->ScrollTo(5, 17);
    w->palette = wpCyanWindow;
    w->zoomRect = TRect(0, 0, 16, 6);
    // Ownership passes to the desktop; the raw pointers of the fixture stay valid as long as desk
    // does.
    report = desk->Insert(std::move(w));

    auto o = std::make_unique<TWindow>(TRect(10, 5, 40, 20), "Zweites", 2);
    o->flags = wfMove | wfClose;
    backControl = o->Insert(std::make_unique<TView>(TRect(1, 1, 10, 2)));
    backControl->options |= ofSelectable;
    TView* front = o->Insert(std::make_unique<TView>(TRect(1, 3, 10, 4)));
    front->options |= ofSelectable;
    o->Insert(std::make_unique<TStaticText>(TRect(1, 5, 28, 7), "Gewerbesteuer\rBerechnung"));
    // Makes a view current that lies behind two others. A reader that merely selected the front
    // view would fail the comparison of current.
    o->SetCurrent(backControl, selectMode::normalSelect);
    other = desk->Insert(std::move(o));
    desk->tileColumnsFirst = true;
  }
};

// Compares fields that do not depend on the running tree; state is left out, since selection and
// focus differ by place. typeid sees the dynamic types because the views are passed by reference
// and TView has virtual methods.
void ExpectSameView(const TView& a, const TView& b) {
  EXPECT_EQ(a.GetBounds(), b.GetBounds());
  EXPECT_EQ(a.options, b.options);
  EXPECT_EQ(a.eventMask, b.eventMask);
  EXPECT_EQ(a.growMode, b.growMode);
  EXPECT_EQ(a.dragMode, b.dragMode);
  EXPECT_EQ(typeid(a), typeid(b));
}

TEST(ViewStream, DesktopComesBackWithItsWindowsAndLinks) {
  DesktopFixture f;
  const std::string bytes = Stored(f.desk.get());
  int status = -99;
  auto desk = Loaded<TDeskTop>(bytes, &status);
  ASSERT_TRUE(desk) << status;

  ASSERT_EQ(desk->Count(), 3);
  ASSERT_TRUE(desk->background);
  // The background was there first and is at the back, which is where Last points; First gives the
  // front view, here the window inserted last.
  EXPECT_EQ(desk->background, desk->Last());
  EXPECT_EQ(desk->background->pattern, '\xB0');
  EXPECT_TRUE(desk->tileColumnsFirst);
  for (int i = 0; i < 3; ++i) ExpectSameView(*desk->At(i), *f.desk->At(i));

  auto* other = dynamic_cast<TWindow*>(desk->First());
  auto* report = dynamic_cast<TWindow*>(desk->At(1));
  ASSERT_TRUE(other && report);
  EXPECT_EQ(desk->current, other);
  EXPECT_TRUE(other->GetState(sfSelected));
  EXPECT_FALSE(report->GetState(sfSelected));

  EXPECT_EQ(report->title, "Bericht");
  EXPECT_EQ(report->number, 1);
  EXPECT_EQ(report->palette, wpCyanWindow);
  EXPECT_EQ(report->zoomRect, TRect(0, 0, 16, 6));
  EXPECT_EQ(report->flags, f.report->flags);
  EXPECT_EQ(other->title, "Zweites");
  EXPECT_EQ(other->flags, wfMove | wfClose);
  auto* text = dynamic_cast<TStaticText*>(other->First());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "Gewerbesteuer\rBerechnung");

  // Links point at the subviews in the same places.
  ASSERT_EQ(report->Count(), f.report->Count());
  for (int i = 0; i < report->Count(); ++i) ExpectSameView(*report->At(i), *f.report->At(i));
  // The position in the original window is looked up, and the loaded link must point to the view
  // at that same position in the loaded window.
  EXPECT_EQ(report->frame, report->At(f.report->IndexOf(f.report->frame)));
  auto* scroller = dynamic_cast<TScroller*>(report->At(f.report->IndexOf(f.scroller)));
  ASSERT_TRUE(scroller);
  EXPECT_EQ(scroller->hScrollBar, report->At(f.report->IndexOf(f.scroller->hScrollBar)));
  EXPECT_EQ(scroller->vScrollBar, report->At(f.report->IndexOf(f.scroller->vScrollBar)));
  // Catches a reader that resolves both links to the same bar.
  EXPECT_NE(scroller->hScrollBar, scroller->vScrollBar);
  EXPECT_EQ(scroller->delta, (TPoint{5, 17}));
  EXPECT_EQ(scroller->limit, (TPoint{80, 200}));
  EXPECT_EQ(scroller->vScrollBar->value, 17);
  EXPECT_EQ(scroller->vScrollBar->maxVal, f.scroller->vScrollBar->maxVal);
  EXPECT_EQ(scroller->vScrollBar->pgStep, f.scroller->vScrollBar->pgStep);
  // The length is given explicitly, as the five characters need not end in a zero byte.
  EXPECT_EQ(std::string(scroller->vScrollBar->chars, 5),
            std::string(f.scroller->vScrollBar->chars, 5));
  EXPECT_EQ(report->current, scroller);
  EXPECT_EQ(other->current, other->At(f.other->IndexOf(f.backControl)));

  // Nothing was lost or invented: the restored desktop stores the same bytes.
  EXPECT_EQ(ToHex(Stored(desk.get())), ToHex(bytes));
}

// A group of a scroller in front of a scroll bar:
//   0 type, 2 view, 24 count, 26 scroller (type, view, links at 50 and 52,
//   delta, limit), 62 scroll bar (type, view, values, chars), 101 current.
std::string ScrollerGroup() {
  // The offsets above add up from the field sizes: 2 + 22 bytes put the count at 24, and the
  // scroller takes 2 + 22 + 4 + 8 = 36 bytes from 26 to 62. The bar has 2 + 22 + 15 bytes and ends
  // at 101, where the 2 bytes of the current view close the form.
  RegisterAll();
  TGroup g(TRect(0, 0, 20, 10));
  TScrollBar* bar = g.Insert(std::make_unique<TScrollBar>(TRect(19, 0, 20, 10)));
  // Inserted second and therefore in front, which makes the scroller number 1 and the bar number 2
  // in stored links.
  g.Insert(std::make_unique<TScroller>(TRect(0, 0, 19, 10), nullptr, bar));
  return Stored(&g);
}

TEST(ViewStream, GroupFormAndDamagedLinks) {
  const std::string good = ScrollerGroup();
  // Stops here if the form has changed, since the offsets below would then hit other fields.
  ASSERT_EQ(good.size(), 103u);
  EXPECT_EQ(ToHex(good.substr(24, 4)), "02 00 04 00");      // two views, a scroller first
  EXPECT_EQ(ToHex(good.substr(50, 4)), "00 00 02 00");      // no h bar, v bar is the second
  EXPECT_EQ(ToHex(good.substr(62, 2)), "03 00");            // the scroll bar
  EXPECT_EQ(ToHex(good.substr(101, 2)), "01 00");           // the scroller is current
  {
    auto g = Loaded<TGroup>(good);
    ASSERT_TRUE(g);
    auto* sc = dynamic_cast<TScroller*>(g->First());
    ASSERT_TRUE(sc);
    EXPECT_EQ(sc->vScrollBar, g->Last());
    EXPECT_EQ(sc->hScrollBar, nullptr);
  }

  // Links count from 1, so 3 lies beyond two views, and 1 leads the scroller to itself, which is
  // no scroll bar. With a count of 3, the third view would start at 101, where 01 00 reads as the
  // id of a plain TView whose 22 bytes are not there.
  const struct {
    const char* what;
    size_t offset;
    std::string bytes;
  } damaged[] = {
      {"peer link beyond the subviews", 52, Hex("0300")},
      {"peer link to a view of another kind", 52, Hex("0100")},
      {"current view beyond the subviews", 101, Hex("0300")},
      {"count beyond the bytes left", 24, Hex("0500")},
      {"count of more views than stored", 24, Hex("0300")},
      {"a nil subview", 62, Hex("0000")},
      {"an unregistered subview type", 62, Hex("FF7F")},
      {"a collection in place of a view", 62, Hex("3300")},
  };
  for (const auto& d : damaged) {
    // A fresh copy for each case keeps the damages from adding up.
    std::string bytes = good;
    bytes.replace(d.offset, d.bytes.size(), d.bytes);
    int status = stOk;
    EXPECT_FALSE(Loaded<TGroup>(bytes, &status)) << d.what;
    EXPECT_NE(status, stOk) << d.what;
  }
}

// A dialog of every stored control kind, filled with data.
struct DialogFixture {
  std::unique_ptr<TDialog> dialog = std::make_unique<TDialog>(TRect(0, 0, 60, 18), "Daten");
  TInputLine* input = nullptr;
  TLabel* label = nullptr;
  TCheckBoxes* boxes = nullptr;
  TListBox* list = nullptr;

  DialogFixture() {
    RegisterAll();
    TDialog& d = *dialog;
    d.palette = dpBlueDialog;
    input = d.Insert(std::make_unique<TInputLine>(TRect(15, 2, 30, 3), 10,
                                                  std::make_unique<TFilterValidator>("-0123456789")));
    label = d.Insert(std::make_unique<TLabel>(TRect(2, 2, 14, 3), "~B~etrag", input));
    boxes = d.Insert(std::make_unique<TCheckBoxes>(
        TRect(2, 4, 30, 6), std::vector<std::string>{"~H~alber Satz", "~G~ewerbe"}));
    // The argument is a bit mask: 2 is bit 1 and so the second box, the one ButtonState(1) asks
    // about after loading.
    boxes->SetButtonState(2, false);
    d.Insert(std::make_unique<TRadioButtons>(TRect(32, 4, 50, 7),
                                             std::vector<std::string>{"~E~ins", "~Z~wei", "~D~rei"}));
    auto* bar = d.Insert(std::make_unique<TScrollBar>(TRect(50, 8, 51, 14)));
    list = d.Insert(std::make_unique<TListBox>(TRect(2, 8, 50, 14), 2, bar));
    auto strings = std::make_unique<TStringCollection>(4, 4);
    for (const char* t : {"Aachen", "Bonn", "Celle", "Dessau", "Essen"}) strings->Insert(t);
    list->NewList(std::move(strings));
    d.Insert(std::make_unique<TParamText>(TRect(2, 15, 40, 16), "%d von %d", 2));
    d.Insert(std::make_unique<TButton>(TRect(45, 15, 55, 17), "O~K~", cmOK, bfDefault));
    d.SelectNext(false);

    uint8_t rec[256] = {};
    // Fills the record before parts of it are changed. It holds the address of the list's
    // collection, which SetData takes back, so that part must be kept.
    d.GetData(rec);
    const char amount[] = "-500";
    // The line's slot has 11 bytes, a length byte and room for 10 characters. The boxes therefore
    // start at 11, the radio buttons at 13 and the list at 15.
    rec[0] = 4;
    std::memcpy(rec + 1, amount, 4);
    rec[11] = 0x01;  // check boxes: first item
    rec[13] = 0x02;  // radio buttons: third item
    size_t listAt = 11 + 2 + 2;
    // The selected index follows the collection's address and counts from 0, so 3 is the fourth
    // name. The two numbers after the list's part fill the text as 3 von 12.
    rec[listAt + sizeof(TCollectionBase*)] = 3;  // list box: Dessau
    size_t paramAt = listAt + TListBoxRec::kSize;
    rec[paramAt] = 3;
    rec[paramAt + 4] = 12;
    d.SetData(rec);
  }
};

TEST(ViewStream, DialogComesBackWithItsDataAndLinks) {
  DialogFixture f;
  const std::string bytes = Stored(f.dialog.get());
  int status = -99;
  auto d = Loaded<TDialog>(bytes, &status);
  ASSERT_TRUE(d) << status;
  ASSERT_EQ(d->Count(), f.dialog->Count());
  for (int i = 0; i < d->Count(); ++i) ExpectSameView(*d->At(i), *f.dialog->At(i));
  EXPECT_EQ(d->palette, dpBlueDialog);
  EXPECT_EQ(d->title, "Daten");
  EXPECT_EQ(d->current, d->At(f.dialog->IndexOf(f.dialog->current)));

  auto* input = dynamic_cast<TInputLine*>(d->At(f.dialog->IndexOf(f.input)));
  auto* label = dynamic_cast<TLabel*>(d->At(f.dialog->IndexOf(f.label)));
  auto* boxes = dynamic_cast<TCheckBoxes*>(d->At(f.dialog->IndexOf(f.boxes)));
  auto* list = dynamic_cast<TListBox*>(d->At(f.dialog->IndexOf(f.list)));
  ASSERT_TRUE(input && label && boxes && list);
  EXPECT_EQ(label->link, input);
  EXPECT_EQ(label->text, "~B~etrag");
  EXPECT_EQ(input->data, "-500");
  EXPECT_EQ(input->maxLen, 10);
  auto* filter = dynamic_cast<TFilterValidator*>(input->validator.get());
  ASSERT_TRUE(filter);
  EXPECT_TRUE(filter->validChars.test('7'));
  EXPECT_FALSE(filter->validChars.test('a'));
  EXPECT_EQ(boxes->strings, f.boxes->strings);
  EXPECT_FALSE(boxes->ButtonState(1));
  EXPECT_EQ(list->vScrollBar, d->At(f.dialog->IndexOf(f.list->vScrollBar)));
  ASSERT_TRUE(list->List());
  // The loaded list must have its own collection. Sharing the original's would leave it with a
  // dangling pointer once the first dialog is gone.
  EXPECT_NE(list->List(), f.list->List());
  EXPECT_EQ(list->List()->GetText(4), "Essen");
  EXPECT_EQ(list->numCols, 2);

  // The same data record, but for the list's address.
  const size_t n = f.dialog->DataSize();
  ASSERT_EQ(d->DataSize(), n);
  std::vector<uint8_t> before(n), after(n);
  f.dialog->GetData(before.data());
  d->GetData(after.data());
  // The same position as in the fixture, 11 + 2 + 2. The address there differs between two living
  // dialogs, so it is blanked on both sides before the records are compared.
  const size_t listAt = 15;
  std::memset(before.data() + listAt, 0, sizeof(TCollectionBase*));
  std::memset(after.data() + listAt, 0, sizeof(TCollectionBase*));
  EXPECT_EQ(before, after);

  EXPECT_EQ(ToHex(Stored(d.get())), ToHex(bytes));
}

TEST(ViewStream, EveryTruncatedDesktopGivesNilAndAStatus) {
  DesktopFixture f;
  // The temporary fixture dies at the end of this line, but its dialog has been moved out and
  // lives on in the desktop.
  f.desk->Insert(std::move(DialogFixture().dialog));
  const std::string bytes = Stored(f.desk.get());
  // Covers every proper prefix, from the empty stream to one byte short, so a cut in the middle of
  // a field, a link or a nested view is tried as well.
  for (size_t n = 0; n < bytes.size(); ++n) {
    int status = stOk;
    auto desk = Loaded<TDeskTop>(bytes.substr(0, n), &status);
    EXPECT_FALSE(desk) << n;
    EXPECT_NE(status, stOk) << n;
  }
}

TEST(ViewStream, ButtonTakesItsStateFromTheReadersCommands) {
  RegisterAll();
  TButton b(TRect(0, 0, 10, 2), "~J~a", cmYes, bfNormal);
  ASSERT_FALSE(b.GetState(sfDisabled));
  const std::string bytes = Stored(&b);
  // The command set is shared by all views, so the command is enabled again before the first
  // ASSERT: a failure that left the test early would otherwise leave cmYes disabled for later
  // tests.
  TView::DisableCommand(cmYes);
  auto back = Loaded<TButton>(bytes);
  TView::EnableCommand(cmYes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->GetState(sfDisabled));
  EXPECT_EQ(back->title, "~J~a");
  EXPECT_EQ(back->command, cmYes);
}

TEST(ViewStream, DamagedControlFieldsFailTheStream) {
  RegisterAll();
  TInputLine line(TRect(0, 0, 10, 1), 5);
  TListBox list(TRect(0, 0, 10, 5), 1, nullptr);
  TParamText param(TRect(0, 0, 10, 1), "%d", 1);
  TView plain(TRect(0, 0, 1, 1));
  // Each case overwrites the 16-bit field at offset with bytes.
  const struct {
    const char* what;
    std::string good;
    size_t offset;
    std::string bytes;
  } damaged[] = {
      {"input line longer than a record slot holds", Stored(&line), 24, Hex("0001")},
      {"input line of negative length", Stored(&line), 24, Hex("FFFF")},
      {"list viewer without columns", Stored(&list), 28, Hex("0000")},
      {"list box with a view for its list", Stored(&list), 36, Stored(&plain)},
      {"param text with a negative count", Stored(&param), 27, Hex("FFFF")},
  };
  for (const auto& d : damaged) {
    // Shows that the undamaged form loads, so the failure below can only come from the changed
    // field.
    EXPECT_TRUE(Loaded<TView>(d.good)) << d.what;
    std::string bytes = d.good;
    ASSERT_LE(d.offset + 2, bytes.size()) << d.what;
    // Two bytes are replaced by as many as the case has: the list box case puts a whole stored
    // view where its nil list was, which lengthens the stream.
    bytes.replace(d.offset, 2, d.bytes);
    int status = stOk;
    EXPECT_FALSE(Loaded<TView>(bytes, &status)) << d.what;
    EXPECT_NE(status, stOk) << d.what;
  }
}

TEST(ViewStream, InputLineKeepsItsTextAndPositionsWithinItsLength) {
  RegisterAll();
  TInputLine line(TRect(0, 0, 10, 1), 5);
  std::string bytes = Stored(&line);
  // A text of 8 characters for a line of 5, a cursor and selection beyond it.
  bytes.replace(26, 8, Hex("0900 0000 0000 0C00"));
  bytes.replace(34, 1, Hex("08") + "ABCDEFGH");
  auto back = Loaded<TInputLine>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->data, "ABCDE");
  EXPECT_EQ(back->curPos, 5);
  EXPECT_EQ(back->selEnd, 5);
}

TEST(ViewStream, MenuBarAndStatusLineKeepTheirTrees) {
  RegisterAll();
  TMenuBar bar(TRect(0, 0, 80, 1),
               NewMenu(NewSubMenu("~D~atei", 20000,
                                  NewMenu(NewItem("~N~eu", "Alt+F3", 0x6A00, 5101, 20001,
                                                  NewLine(NewItem("~B~eenden", "Alt+F4", 0x6B00,
                                                                  1, 20020)))),
                                  NewItem("~I~nfo", "", 0, 5000, 20304))));
  // Disables the item after the first submenu, so that the flag is seen to survive the stream.
  bar.ownedMenu->items->next->disabled = true;
  const std::string bytes = Stored(&bar);
  auto back = Loaded<TMenuBar>(bytes);
  ASSERT_TRUE(back);
  // The menu in use must be the one the loaded bar owns, not a leftover pointer to the original's.
  ASSERT_EQ(back->menu, back->ownedMenu.get());
  const TMenuItem* file = back->menu->items.get();
  ASSERT_TRUE(file && file->subMenu);
  EXPECT_EQ(file->name, "~D~atei");
  EXPECT_EQ(file->helpCtx, 20000);
  const TMenuItem* item = file->subMenu->items.get();
  EXPECT_EQ(item->param, "Alt+F3");
  EXPECT_EQ(item->keyCode, 0x6A00);
  EXPECT_TRUE(item->next->IsSeparator());
  EXPECT_EQ(item->next->next->command, 1);
  EXPECT_TRUE(file->next->disabled);
  EXPECT_EQ(Stored(back.get()), bytes);

  // The literal is split after \x99 because the letters that follow are hex digits and would be
  // taken into the escape. The second definition has no items, which checks that an empty list
  // keeps its place in the chain.
  TStatusLine line(TRect(0, 24, 80, 25),
                   NewStatusDef(0, 19999,
                                NewStatusKey("~F3~ \x99" "ffnen", 0x3D00, 5100,
                                             NewStatusKey("", 0x011B, 4)),
                                NewStatusDef(20000, 60000, nullptr)));
  const std::string lineBytes = Stored(&line);
  auto lineBack = Loaded<TStatusLine>(lineBytes);
  ASSERT_TRUE(lineBack && lineBack->defs && lineBack->defs->items);
  EXPECT_EQ(lineBack->defs->items->next->keyCode, 0x011B);
  EXPECT_EQ(lineBack->defs->next->min, 20000);
  EXPECT_EQ(Stored(lineBack.get()), lineBytes);
}

TEST(ViewStream, DeeplyNestedMenusFailInsteadOfExhaustingTheStack) {
  RegisterAll();
  // A menu bar whose every item opens a further submenu, without end.
  std::string bytes = Hex("2800") + std::string(22, '\0');
  // Adds ten bytes per round, each one more level of nesting, up to 200. The 24 bytes before them
  // are the type 40 of a menu bar and an all-zero view.
  for (int i = 0; i < 200; ++i) bytes += Hex("FF 01 41 0000 00 0000 0000");
  int status = stOk;
  EXPECT_FALSE(Loaded<TMenuBar>(bytes, &status));
  EXPECT_NE(status, stOk);
}

}  // namespace
