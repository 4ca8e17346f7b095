/*
 * Keeps a resource file and the string list taken from it in one static holder, created at first
 * use, and answers lookups through a plain pointer that is null whenever no list is loaded.
 */
#include "shell/text_table.h"

#include <memory>

#include "common/stream_error.h"
#include "platform/tv/resource_file.h"

TStringList* TextTable = nullptr;

namespace {

struct OpenTable {
  std::unique_ptr<TResourceFile> file;
  std::unique_ptr<TStringList> list;
};

OpenTable& Table() {
  static OpenTable table;
  return table;
}

}  // namespace

void OpenTextTable(const std::string& fileName) {
  CloseTextTable();
  // A missing, damaged or cut file ends the program naming it.
  StreamFileName = fileName;
  auto stream = std::make_unique<TBufStream>(fileName, stOpenRead, 1024);
  if (stream->Status == stOk) {  // else reported already, unless reporting is off
    OpenTable& t = Table();
    t.file = std::make_unique<TResourceFile>(std::move(stream));
    t.list = t.file->GetAs<TStringList>("STRINGS");
    TextTable = t.list.get();
  }
  StreamFileName.clear();
}

void CloseTextTable() {
  OpenTable& t = Table();
  TextTable = nullptr;
  // The list goes first, while the file it reads its strings from is still open.
  t.list.reset();
  t.file.reset();
}

std::string Text(uint16_t key) { return TextTable ? TextTable->Get(key) : std::string(); }
