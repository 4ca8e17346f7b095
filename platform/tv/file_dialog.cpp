/*
 * Lets the user choose a file by typing a name or moving through a directory list. A move in the
 * list broadcasts cmFileFocused with the entry, from which the input line takes its text and the
 * info pane its details. Valid then judges the typed text: a wildcard or a directory reloads the
 * list and keeps the dialog open, while a file name in an existing directory is accepted. The
 * dialog's directory is a host path in UTF-8, whereas names in the list and the input line are
 * CP437, so text is converted whenever it passes between the two.
 */
#include "platform/tv/file_dialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/term/cp437.h"
#include "platform/term/utf8.h"
#include "platform/tv/button.h"
#include "platform/tv/framework_texts.h"
#include "platform/tv/label.h"
#include "platform/tv/message_box.h"
#include "platform/tv/scroll_bar.h"

namespace fs = std::filesystem;

namespace {

const TPalette cpInfoPane = TPaletteOf("\x1E");

bool IsWild(const std::string& s) {
  return s.find_first_of("*?") != std::string::npos;
}

// Only ASCII letters are folded; accented CP437 letters must match exactly.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Match(const char* n, const char* w) {
  for (; *w; ++w) {
    if (*w == '*') {
      while (w[1] == '*') ++w;
      if (!w[1]) return true;
      // The star may cover any number of characters, so the rest of the pattern is tried from each
      // position. For a.txt and *.txt the try at the dot succeeds.
      for (const char* k = n; *k; ++k)
        if (Match(k, w + 1)) return true;
      return Match(n + std::strlen(n), w + 1);
    }
    if (!*n) return false;
    if (*w != '?' && Lower(*w) != Lower(*n)) return false;
    ++n;
  }
  // Name and pattern must end together: ab does not match a.
  return *n == 0;
}

std::string TrimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

// The host path for a typed name: relative names lie in dir.
fs::path Expand(const std::string& hostName, const std::string& dir) {
  // An absolute name ignores dir. The result is tidied as text without looking at the disk, so
  // ../x in /home/u/ becomes /home/x. An empty name yields dir itself.
  fs::path p(hostName);
  if (p.is_relative()) p = fs::path(dir) / p;
  return p.lexically_normal();
}

}  // namespace

std::string HostName(const std::string& cp437) { return term::Cp437ToUtf8(cp437); }

std::string Cp437Name(const std::string& host) { return term::Utf8ToCp437(host); }

bool MatchWildCard(const std::string& name, const std::string& wildCard) {
  // As in DOS this means every file, even one without a dot, which Match alone would refuse.
  if (wildCard == "*.*") return true;
  return Match(name.c_str(), wildCard.c_str());
}

// ---- TFileCollection ----

int TFileCollection::Compare(const TFileEntry& a, const TFileEntry& b) const {
  // Files come first, then directories, and the parent entry last. Names are compared only between
  // entries of the same kind.
  bool aUp = a.name == "..", bUp = b.name == "..";
  if (aUp != bUp) return aUp ? 1 : -1;
  if (a.directory != b.directory) return a.directory ? 1 : -1;
  return CompareStrings(a.name, b.name);
}

std::string TFileCollection::GetText(int index) const {
  const TFileEntry* e = At(index);
  if (!e) return {};
  return e->directory ? e->name + "/" : e->name;
}

// Reads the fields in the order PutItem writes them. Size and time are not part of the stream
// form.
TFileCollection::ItemPtr TFileCollection::GetItem(TStream& s) {
  auto e = std::make_unique<TFileEntry>();
  e->name = s.ReadStr();
  e->directory = s.ReadU8() != 0;
  return e;
}

void TFileCollection::PutItem(TStream& s, const TFileEntry* item) const {
  // A missing item is written as an empty name and a 0 byte, so the reader still finds both
  // fields.
  s.WriteStr(item ? item->name : std::string());
  s.WriteU8(item && item->directory ? 1 : 0);
}

// ---- TFileInputLine ----

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
  eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  // While the line is selected the user may be typing in it, so a move in the list must not
  // replace the text. The event is not cleared, because the info pane needs it too.
  if (event.what == evBroadcast && event.message.command == cmFileFocused &&
      !(state & sfSelected)) {
    const auto* e = static_cast<const TFileEntry*>(event.message.infoPtr);
    if (!e) return;
    std::string wild;
    if (auto* d = dynamic_cast<TFileDialog*>(owner)) wild = d->wildCard;
    data = e->directory ? e->name + "/" + wild : e->name;
    if (static_cast<int>(data.size()) > maxLen) data.resize(maxLen);
    curPos = firstPos = selStart = selEnd = 0;
    DrawView();
  }
}

// ---- TFileList ----

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListBox(bounds, 2, aScrollBar) {}

const TFileEntry* TFileList::Entry(int item) const {
  auto* list = dynamic_cast<TFileCollection*>(items);
  return list ? list->At(item) : nullptr;
}

void TFileList::FocusItem(int item) {
  TListBox::FocusItem(item);
  // The pointer refers to the list's own entry and may be null, so receivers have to test it.
  Message(owner, evBroadcast, cmFileFocused, const_cast<TFileEntry*>(Entry(item)));
}

void TFileList::SelectItem(int item) {
  Message(owner, evBroadcast, cmFileDoubleClicked, const_cast<TFileEntry*>(Entry(item)));
}

// On a directory that cannot be opened the result is false, but the list is replaced all the same
// and offers the way up unless this is the root.
bool TFileList::ReadDirectory(const std::string& directory, const std::string& wildCard) {
  auto list = std::make_unique<TFileCollection>();
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  bool ok = !ec;
  for (; ok && it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string host = it->path().filename().string();
    if (host.empty() || host[0] == '.') continue;  // hidden, as DOS hid them
    auto e = std::make_unique<TFileEntry>();
    e->name = Cp437Name(host);
    std::error_code ec2;
    e->directory = it->is_directory(ec2);
    // The wildcard filters files only; directories always stay in the list so that the user can
    // still move into them.
    if (!e->directory) {
      if (!MatchWildCard(e->name, wildCard)) continue;
      struct stat st {};
      // When stat fails the entry is still listed, just without its size and time being filled in.
      if (::stat(it->path().c_str(), &st) == 0) {
        e->size = static_cast<uint64_t>(st.st_size);
        e->modified = st.st_mtime;
      }
    }
    list->Insert(std::move(e));
  }
  // The loop above skips names starting with a dot, so the parent entry is added by hand, except
  // at the root, which has no parent.
  if (fs::path(directory).lexically_normal() != fs::path("/")) {
    auto up = std::make_unique<TFileEntry>();
    up->name = "..";
    up->directory = true;
    list->Insert(std::move(up));
  }
  NewList(std::move(list));
  // This must follow NewList, since the broadcast takes its entry from the new list.
  if (range > 0) FocusItem(0);
  return ok;
}

// ---- TFileInfoPane ----

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
  eventMask |= evBroadcast;
}

const TPalette& TFileInfoPane::GetPalette() const {
  return cpInfoPane;
}

void TFileInfoPane::Draw() {
  auto color = static_cast<uint8_t>(GetColor(1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  std::string path = directory + wildCard;
  // A long path loses its beginning, as the end tells more. In a pane 47 wide 45 characters fit,
  // so a path of 60 drops the first 15.
  if (static_cast<int>(path.size()) > size.x - 2)
    path = path.substr(path.size() - std::max(0, size.x - 2));
  b.MoveStr(1, path, color);
  WriteLine(0, 0, size.x, 1, b);
  b.MoveChar(0, ' ', color, size.x);
  if (entry) {
    b.MoveStr(1, entry->name, color);
    if (entry->directory) {
      b.MoveStr(std::max(16, size.x - 22), FrameworkTexts().directory, color);
    } else {
      std::string sizeText = std::to_string(entry->size);
      char date[32] = "";
      std::time_t t = static_cast<std::time_t>(entry->modified);
      std::tm tm{};
      if (localtime_r(&t, &tm))
        std::strftime(date, sizeof date, FrameworkTexts().fileTimeFormat.c_str(), &tm);
      std::string right = sizeText + "  " + date;
      // Right-aligned with one blank cell at the edge, but not left of column 16. A text of 20 in
      // a width of 47 starts at column 26 and overwrites a longer name from there.
      b.MoveStr(std::max(16, size.x - 1 - static_cast<int>(right.size())), right, color);
    }
  }
  WriteLine(0, 1, size.x, 1, b);
  for (int y = 2; y < size.y; ++y) {
    b.MoveChar(0, ' ', color, size.x);
    WriteLine(0, y, size.x, 1, b);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused) {
    // Keeps the pointer, not a copy; Draw reads the entry through it each time.
    entry = static_cast<const TFileEntry*>(event.message.infoPtr);
    DrawView();
  }
}

// ---- TFileDialog ----

TFileDialog::TFileDialog(std::string aWildCard, std::string aTitle, std::string inputName,
                         uint16_t aOptions, uint8_t histId)
    : TDialog(TRect(15, 1, 64, 20), std::move(aTitle)), fileOptions(aOptions), historyId(histId) {
  options |= ofCentered;

  fileName = Insert(std::make_unique<TFileInputLine>(TRect(3, 3, 31, 4), kFileNameLen));
  Insert(std::make_unique<TLabel>(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, fileName));

  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(3, 14, 34, 15)));
  fileList = Insert(std::make_unique<TFileList>(TRect(3, 6, 34, 14), bar));
  const std::string& filesLabel = FrameworkTexts().files;
  Insert(std::make_unique<TLabel>(TRect(2, 5, 3 + CStrLen(filesLabel), 6), filesLabel, fileList));

  int y = 3;
  const TFrameworkTexts& texts = FrameworkTexts();
  // Adds a button at the shared row y and moves y down by 3, so the order of the calls sets the
  // layout: rows 3, 6, 9 and so on.
  auto button = [&](const std::string& text, uint16_t command, uint8_t flags) {
    Insert(std::make_unique<TButton>(TRect(35, y, 46, y + 2), text, command, flags));
    y += 3;
  };
  // The first of the action buttons present becomes the default one that Enter presses. Cancel and
  // Help never do.
  bool haveDefault = false;
  if (aOptions & fdOpenButton) {
    button(texts.open, cmFileOpen, bfDefault);
    haveDefault = true;
  }
  if (aOptions & fdOKButton) {
    button(texts.ok, cmFileOpen, haveDefault ? bfNormal : bfDefault);
    haveDefault = true;
  }
  if (aOptions & fdReplaceButton) {
    button(texts.replace, cmFileReplace, haveDefault ? bfNormal : bfDefault);
    haveDefault = true;
  }
  if (aOptions & fdClearButton) {
    button(texts.clear, cmFileClear, haveDefault ? bfNormal : bfDefault);
    haveDefault = true;
  }
  button(texts.cancel, cmCancel, bfNormal);
  if (aOptions & fdHelpButton) button(texts.help, cmHelp, bfNormal);

  infoPane = Insert(std::make_unique<TFileInfoPane>(TRect(1, 16, 48, 18)));
  SelectNext(false);

  // The wildcard may name its directory; otherwise the current one is meant.
  std::string hostWild = HostName(aWildCard);
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  fs::path w = Expand(hostWild, ec ? std::string("/") : cwd.string());
  directory = WithSlash(w.parent_path().string());
  wildCard = Cp437Name(w.filename().string());
  if (wildCard.empty()) wildCard = "*.*";
  infoPane->directory = Cp437Name(directory);
  infoPane->wildCard = wildCard;
  if (!(aOptions & fdNoLoadDir)) fileList->ReadDirectory(directory, wildCard);
  // Set after the list is loaded, because focusing its first entry may have put that name in the
  // line.
  fileName->data = wildCard;
  fileName->SelectAll(true);
}

size_t TFileDialog::DataSize() {
  return kFileNameLen + 1;
}

// Gives the full path in CP437, even when only a relative name was typed.
std::string TFileDialog::GetFileName() {
  std::string typed = TrimBlanks(fileName->data);
  return Cp437Name(Expand(HostName(typed), directory).string());
}

void TFileDialog::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  // The record is a length byte followed by the characters; clearing it first leaves zeros behind
  // a short name.
  std::memset(p, 0, DataSize());
  std::string name = GetFileName();
  size_t n = std::min(name.size(), static_cast<size_t>(kFileNameLen));
  p[0] = static_cast<uint8_t>(n);
  std::memcpy(p + 1, name.data(), n);
}

void TFileDialog::SetData(void* rec) {
  TDialog::SetData(rec);
  if (fileName->data.empty()) {
    // No name given: the line offers the wildcard, as before the record.
    fileName->data = wildCard;
    fileName->SelectAll(true);
    return;
  }
  if (IsWild(fileName->data)) {
    // Called for its effect, not its answer: the wildcard is split and the directory loaded.
    // cmFileInit tells ChangeTo to leave the selection alone.
    Valid(cmFileInit);
    fileName->Select();
  }
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        // Only a modal dialog can be ended with a result; otherwise the command is left uncleared
        // for others to handle.
        if (state & sfModal) {
          EndModal(event.message.command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    // A double click (or Space) on an entry is the default button's press.
    PutEvent(TEvent::Command(cmDefault, nullptr, evBroadcast));
    ClearEvent(event);
  }
}

void TFileDialog::ChangeTo(const std::string& dir, const std::string& wild, uint16_t command) {
  directory = WithSlash(dir);
  wildCard = wild;
  infoPane->directory = Cp437Name(directory);
  infoPane->wildCard = wildCard;
  infoPane->DrawView();
  // The list must be selected before it is read, because the input line ignores cmFileFocused
  // while it is selected itself.
  if (command != cmFileInit) fileList->Select();
  fileList->ReadDirectory(directory, wildCard);
}

bool TFileDialog::Valid(uint16_t command) {
  if (command == cmValid) return true;
  if (!TDialog::Valid(command)) return false;
  // Neither command needs a name, so whatever stands in the line is not checked.
  if (command == cmCancel || command == cmFileClear) return true;

  std::string typed = TrimBlanks(fileName->data);
  fs::path full = Expand(HostName(typed), directory);
  std::error_code ec;
  std::string last = full.filename().string();
  if (IsWild(last)) {
    fs::path dir = full.parent_path();
    if (fs::is_directory(dir, ec)) {
      ChangeTo(dir.string(), Cp437Name(last), command);
    } else {
      MessageBox(FrameworkTexts().invalidDirectory, mfError | mfOKButton);
      fileName->Select();
    }
    return false;
  }
  // Without this test an empty name would expand to the current directory and reload it.
  if (typed.empty()) return false;
  // Typing .. in /home/u/ ends here with /home/ and keeps the wildcard.
  if (fs::is_directory(full, ec)) {
    ChangeTo(full.string(), wildCard, command);
    return false;
  }
  // Only the parent directory has to exist, not the file, so the name of a new file passes.
  if (!last.empty() && fs::is_directory(full.parent_path(), ec)) {
    // The record holds 79 characters: a longer name would name another file.
    if (Cp437Name(full.string()).size() <= static_cast<size_t>(kFileNameLen)) return true;
    MessageBox(FrameworkTexts().nameTooLong, mfError | mfOKButton);
    fileName->Select();
    return false;
  }
  // Reached when the parent directory is missing, or when the name ends in a slash but is no
  // directory.
  MessageBox(FrameworkTexts().invalidName, mfError | mfOKButton);
  fileName->Select();
  return false;
}
