#include "taxinput/law2008/law2008_input_command.h"

#include <memory>

#include "common/cp_literal.h"
#include "common/german_message_box.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"
#include "common/write_failure.h"
#include "companies/company_commands.h"
#include "companies/company_store.h"
#include "platform/tv/program.h"
#include "taxinput/law2008/law2008_dialog.h"
#include "taxlaw/gewst08_file.h"

namespace {

std::string TextWith(int key, const std::string& shortName, std::string_view second = {}) {
  return FillMarks(store_hooks::TextOf(key), shortName, second);
}

std::string WhyNotWritten(const TGewSt08WriteResult& written) {
  // The file was judged sound when read: something else has spoilt it since.
  if (written.Status == TGewSt08WriteStatus::KeptDamaged) return "die Datei ist inzwischen beschädigt"_cp;
  return WriteFailureReason(written.OsError, written.DosError);
}

}  // namespace

void CmLaw2008Input() {
  if (!RequireCompany() || !TProgram::application) return;
  const TGewSt08ReadResult in = ReadCompanyGewSt08(CurrentCompany);
  bool startFromEmpty = false;
  if (in.Status == TGewSt08Status::Damaged) {
    // The file is kept unless the user says otherwise: it may be a newer
    // program's, or one a restore will bring back.
    if (GermanMessageBox(TextWith(2010, CurrentCompany), gmConfirmation | gmNoButton |
                                                             gmYesButton) != cmYes)
      return;
    startFromEmpty = true;
  } else if (!in.Refused.empty()) {
    GermanMessageBox(TextWith(2011, CurrentCompany), gmWarning | gmOKButton);
  }
  TGewSt08Record record = in.Record;
  TLaw2008DialogData data(record);
  // A file that cannot be written is told, and the dialog comes back with
  // what was typed, so that nothing is lost unless the user cancels.
  for (;;) {
    if (TProgram::application->ExecuteDialog(std::make_unique<TLaw2008Dialog>(), data.Bytes()) !=
        cmOK)
      return;
    data.PutInto(record);
    const TGewSt08WriteResult written =
        WriteCompanyGewSt08(CurrentCompany, record, startFromEmpty);
    if (written.Status == TGewSt08WriteStatus::Written) return;
    store_hooks::Error(TextWith(2012, CurrentCompany, WhyNotWritten(written)));
  }
}
