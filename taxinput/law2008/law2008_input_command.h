// The menu command of the current-law inputs (Eingabe, "Gewerbesteuer ab
// 2008 (Euro)"): offers the company selection first when none is open, reads
// the company's GEWST08.DAT, runs the dialog and on OK writes the file. A
// damaged file is named and only replaced when the user chooses to start
// from empty values; Cancel leaves the file as it is. A file that cannot be
// written is told and the dialog shown again with the values typed.
#pragma once

void CmLaw2008Input();
