// Every text the framework shows of its own (the titles and buttons of its
// message boxes, the file dialog's words and messages, the validators'
// messages, the mark of an empty list) and the form of the file dialog's
// dates, in one table. The framework speaks English unless the program sets
// its own table once at start-up, before any view shows one of them. Texts
// are code page 437; "~" marks a hot key as everywhere.
#pragma once

#include <string>

struct TFrameworkTexts {
  // Message box titles and buttons.
  std::string warning = "Warning";
  std::string error = "Error";
  std::string information = "Information";
  std::string confirm = "Confirm";
  std::string yes = "~Y~es";
  std::string no = "~N~o";
  std::string ok = "O~K~";
  std::string cancel = "Cancel";
  // The file dialog.
  std::string files = "~F~iles";
  std::string open = "~O~pen";
  std::string replace = "~R~eplace";
  std::string clear = "~C~lear";
  std::string help = "Help";
  std::string directory = "Directory";
  // strftime form of a file's date and time in the file dialog.
  std::string fileTimeFormat = "%b %d, %Y  %H:%M";
  std::string invalidDirectory = "Invalid drive or directory";
  std::string nameTooLong = "File name too long.";
  std::string invalidName = "Invalid file name.";
  // The validators.
  std::string invalidCharacter = "Invalid character in input";
  std::string notInList = "Input not in valid-list";
  // What a list without items shows.
  std::string emptyList = "<empty>";
};

// The table in use.
const TFrameworkTexts& FrameworkTexts();
void SetFrameworkTexts(TFrameworkTexts texts);
