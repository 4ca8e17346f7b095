/*
 * Fills a framework text table with German wording and installs it in one call; building the table
 * alone changes nothing, so other code can also just read from it.
 */
#include "common/german_framework_texts.h"

#include "common/cp_literal.h"

TFrameworkTexts GermanFrameworkTexts() {
  TFrameworkTexts t;
  t.warning = "Warnung";
  t.error = "Fehler";
  t.information = "Information";
  // Only the texts with umlauts need _cp: plain ASCII has the same bytes in UTF-8 and code page
  // 437.
  t.confirm = "Bestätigung"_cp;
  t.yes = "~J~a";
  t.no = "~N~ein";
  t.ok = "~O~K";
  t.cancel = "~A~bbruch";
  t.files = "~D~ateien";
  t.open = "Ö~f~fnen"_cp;
  t.replace = "~E~rsetzen";
  t.clear = "~L~eeren";
  t.help = "Hilfe";
  t.directory = "Verzeichnis";
  t.fileTimeFormat = "%d.%m.%Y %H:%M";
  t.invalidDirectory = "Ungültiges Laufwerk oder Verzeichnis."_cp;
  t.nameTooLong = "Der Dateiname ist zu lang.";
  t.invalidName = "Ungültiger Dateiname."_cp;
  t.invalidCharacter = "Ungültiges Zeichen in der Eingabe."_cp;
  t.notInList = "Die Eingabe steht nicht in der Liste.";
  t.emptyList = "<leer>";
  return t;
}

void UseGermanFrameworkTexts() { SetFrameworkTexts(GermanFrameworkTexts()); }
