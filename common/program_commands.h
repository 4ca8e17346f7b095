// The trade-tax program's own command numbers and help contexts. The
// framework's commands (cmQuit 1, cmMenu 3, cmClose 4, cmOK 10 ...) keep
// their values; these come on top. Commands below 256 can be disabled.
#pragma once

#include <cstdint>

inline constexpr uint16_t cmScreenMode = 103;
inline constexpr uint16_t cmAbout = 5000;
inline constexpr uint16_t cmPrintJobs = 5055;
inline constexpr uint16_t cmFindPrintJobs = 5056;
inline constexpr uint16_t cmClosePrintJobs = 5060;
inline constexpr uint16_t cmPrintJobsChanged = 5061;
inline constexpr uint16_t cmPortStatusChanged = 5062;
inline constexpr uint16_t cmPrinterAssign = 5090;
inline constexpr uint16_t cmOpenCompany = 5100;
inline constexpr uint16_t cmNewCompany = 5101;
inline constexpr uint16_t cmSaveCompany = 5102;
inline constexpr uint16_t cmCompanyMaster = 5110;
inline constexpr uint16_t cmMultipliers = 5150;
inline constexpr uint16_t cmTradeCapital = 5160;
inline constexpr uint16_t cmTradeEarnings = 5170;
inline constexpr uint16_t cmTaxReport = 5180;
inline constexpr uint16_t cmMultiplierList = 5190;
// The trade tax under the law from 2008: its input dialog and its report.
inline constexpr uint16_t cmLaw2008Input = 5175;
inline constexpr uint16_t cmLaw2008Report = 5185;
// The info pointer of cmDeleteCompany is the company selection dialog.
inline constexpr uint16_t cmDeleteCompany = 61000;
inline constexpr uint16_t cmDeleteButton = 61001;
// Broadcast to the desktop; the info pointer is a new std::string for the
// company line (the receiver takes it over), or nullptr for an empty line.
inline constexpr uint16_t cmCompanyChanged = 61002;

// Help contexts. Every dialog of the program has hcDialog; the printing
// dialogs use 62000-62004.
inline constexpr uint16_t hcFileMenu = 20000;
inline constexpr uint16_t hcNewCompany = 20001;
inline constexpr uint16_t hcOpenCompany = 20002;
inline constexpr uint16_t hcSaveCompany = 20003;
inline constexpr uint16_t hcQuit = 20020;
inline constexpr uint16_t hcMasterMenu = 20050;
inline constexpr uint16_t hcCompanyMaster = 20051;
inline constexpr uint16_t hcPrinterAssign = 20052;
inline constexpr uint16_t hcMultipliers = 20053;
inline constexpr uint16_t hcInputMenu = 20100;
inline constexpr uint16_t hcTradeCapital = 20101;
inline constexpr uint16_t hcTradeEarnings = 20102;
inline constexpr uint16_t hcListsMenu = 20200;
inline constexpr uint16_t hcTaxReport = 20201;
inline constexpr uint16_t hcMultiplierList = 20202;
inline constexpr uint16_t hcOtherMenu = 20300;
inline constexpr uint16_t hcPrintJobs = 20301;
inline constexpr uint16_t hcScreenMode = 20302;
inline constexpr uint16_t hcAbout = 20304;
inline constexpr uint16_t hcDialog = 61000;
