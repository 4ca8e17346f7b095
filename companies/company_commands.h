// The company commands of the file menu and the master data command, as the
// program's command dispatch calls them. Each runs its dialogs modally on
// the desktop of the running application.
#pragma once

class TDialog;

// Before a command that needs an open company: runs the company selection
// when none is open. True when a company is open afterwards.
bool RequireCompany();

// F3: the selection dialog; Ok opens the focused company.
void CmOpenCompany();
// Löschen in the selection dialog (its info pointer): asks, then deletes the
// focused company with its directory and shows the rebuilt list.
void CmDeleteCompany(TDialog* selectDialog);
// Alt+F3: the master data dialog for a new company, until its short name is
// free and its directory made.
void CmNewCompany();
// F2: writes the open company's tax data.
void CmSaveCompany();
// "Firmenstamm": the master data of the open company.
void CmCompanyMaster();
