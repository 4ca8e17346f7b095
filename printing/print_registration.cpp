/*
 * Calls the four printing registrations in turn, so that a caller needs only this one function.
 */
#include "printing/print_registration.h"

#include "printing/print_dialog.h"
#include "printing/print_job_header.h"
#include "printing/print_jobs_dialog.h"
#include "printing/print_settings.h"

void RegisterPrintJobTypes() {
  RegisterPrintSettings();
  RegisterPrintJobHeader();
  RegisterPrintDialog();
  RegisterPrintJobsDialog();
}
