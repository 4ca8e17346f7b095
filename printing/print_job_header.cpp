/*
 * Moves the header record to and from streams as its raw bytes and starts a new job by putting the
 * header object, which needs its stream type registered beforehand.
 */
#include "printing/print_job_header.h"

#include "common/stream_error.h"

TPrintJobHeader::TPrintJobHeader(TStream& s) { s.Read(Rec.Bytes().data(), TJobHeaderRec::kSize); }

void TPrintJobHeader::Store(TStream& s) const { s.Write(Rec.Bytes().data(), TJobHeaderRec::kSize); }

void RegisterPrintJobHeader() {
  static const bool done = RegisterType(MakeStreamRec<TPrintJobHeader>(TPrintJobHeader::kStreamType));
  (void)done;
}

std::unique_ptr<TMemoryStream> NewPrintJob(const TJobHeaderRec& header) {
  auto job = std::make_unique<TMemoryStream>();
  const TPrintJobHeader object(header);
  job->Put(&object);
  if (job->Status != stOk) return nullptr;
  return job;
}
