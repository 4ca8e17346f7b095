// The file dialog: a name line, the files matching a wildcard and the
// subdirectories of a host directory, and buttons chosen by option flags.
// Choosing a file ends it with the button's command (cmFileOpen for Open
// and OK); its data record is the name line's, 80 bytes, holding the full
// file name. Typing a directory or a wildcard changes the list instead.
#pragma once

#include <memory>
#include <string>

#include "platform/tv/collection.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/list_box.h"

inline constexpr uint16_t fdOKButton = 0x0001, fdOpenButton = 0x0002, fdReplaceButton = 0x0004,
                          fdClearButton = 0x0008, fdHelpButton = 0x0010, fdNoLoadDir = 0x0100;

// Longest name the name line holds.
inline constexpr int kFileNameLen = 79;

// One line of the file list; names are code page 437.
struct TFileEntry : TObject {
  std::string name;
  bool directory = false;
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch, local time shown
};

// Files first, then directories, each in name order; ".." last.
class TFileCollection : public TSortedCollection<TFileEntry> {
 public:
  TFileCollection() : TSortedCollection(16, 16) {}
  const TFileEntry& KeyOf(const TFileEntry& item) const override { return item; }
  int Compare(const TFileEntry& a, const TFileEntry& b) const override;
  std::string GetText(int index) const override;

 protected:
  ItemPtr GetItem(TStream& s) override;
  void PutItem(TStream& s, const TFileEntry* item) const override;
};

// The name line: shows the focused entry while the list has the focus.
class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int aMaxLen);
  void HandleEvent(TEvent& event) override;
};

// The list: tells the dialog which entry is focused and which one was
// chosen; it takes no part in the data record.
class TFileList : public TListBox {
 public:
  TFileList(const TRect& bounds, TScrollBar* aScrollBar);

  size_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(void*) override {}
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  // Lists directory (a host path ending in "/"); false when it cannot be read.
  bool ReadDirectory(const std::string& directory, const std::string& wildCard);
  const TFileEntry* Entry(int item) const;
};

// The directory and wildcard, and the size and date of the focused entry.
class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);
  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  std::string directory;  // code page 437
  std::string wildCard;
  const TFileEntry* entry = nullptr;  // owned by the file list
};

class TFileDialog : public TDialog {
 public:
  TFileDialog(std::string aWildCard, std::string aTitle, std::string inputName, uint16_t aOptions,
              uint8_t histId);

  size_t DataSize() override;
  void GetData(void* rec) override;
  // The full name (code page 437) of what the name line holds.
  std::string GetFileName();
  void HandleEvent(TEvent& event) override;
  void SetData(void* rec) override;
  bool Valid(uint16_t command) override;

  std::string wildCard;
  std::string directory;  // host path (UTF-8) ending in "/"
  uint16_t fileOptions;
  uint8_t historyId;
  TFileInputLine* fileName = nullptr;
  TFileList* fileList = nullptr;
  TFileInfoPane* infoPane = nullptr;

 private:
  void ChangeTo(const std::string& dir, const std::string& wild, uint16_t command);
};

// Code page 437 and host (UTF-8) names.
std::string HostName(const std::string& cp437);
std::string Cp437Name(const std::string& host);
// DOS-style wildcard match, letter case ignored; "*.*" matches every name.
bool MatchWildCard(const std::string& name, const std::string& wildCard);
