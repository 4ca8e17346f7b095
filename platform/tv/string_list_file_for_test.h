// For tests that read their texts from a built resource file: the file and
// one string list of it, open for as long as the object lives. The list
// reads its strings from the file's stream when they are asked for, so it is
// closed before the file.
#pragma once

#include <memory>
#include <string>

#include "platform/tv/resource_file.h"
#include "platform/tv/string_list.h"

class TStringListFileForTest {
 public:
  // list stays nullptr when the file holds no list of that name.
  TStringListFileForTest(const std::string& fileName, const std::string& listName) {
    static bool registered = RegisterStringLists();
    (void)registered;
    file_ =
        std::make_unique<TResourceFile>(std::make_unique<TBufStream>(fileName, stOpenRead, 1024));
    list = file_->GetAs<TStringList>(listName);
  }
  ~TStringListFileForTest() { list.reset(); }
  TStringListFileForTest(const TStringListFileForTest&) = delete;
  TStringListFileForTest& operator=(const TStringListFileForTest&) = delete;

  std::unique_ptr<TStringList> list;

 private:
  std::unique_ptr<TResourceFile> file_;
};
