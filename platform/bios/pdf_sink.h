// A port that makes a PDF file of each print job: the job's bytes are set
// on A4 pages as a printer of the sample definitions would print them, and
// the file is named after the job's title in the port's directory.
//
// The file appears only when its job is complete: until then it is written
// under a hidden temporary name beside it and renamed at the end, never over
// an existing file ("Titel.pdf", then "Titel (2).pdf", ...), and synced to
// the disk before. A job cleared before its end, or still running when the
// program ends, leaves nothing; the temporaries a killed program left
// behind are removed when the next job starts in the directory.
//
// The bytes are collected a block at a time and set as they come, a page
// whenever one is full, so that the spooler's idle steps stay short. Bytes
// of the document the file system refuses (a full disk) are kept and the
// port reads as out of paper until they are written; no byte is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bios/port_sink.h"
#include "platform/pdf/text_pdf.h"

namespace bios {

class PdfSink : public PortSink, private pdf::ByteOutput {
 public:
  static constexpr size_t kBlockSize = 4096;

  explicit PdfSink(std::string directory);
  ~PdfSink() override;
  SinkState Poll() override;
  SinkState Write(uint8_t byte) override;
  void BeginJob(std::string_view title) override;
  void EndJob() override;
  // Ready once the file has its name; Failed when the document could not
  // be finished or named (nothing is left of it), until the job is cleared.
  SinkState JobState() override;
  void AbortJob() override;
  const char* Trouble() const override { return trouble_; }

  const std::string& Directory() const { return dir_; }
  // The path of the file the last complete job became; empty before.
  const std::string& LastFile() const { return lastFile_; }

 private:
  void Take(const uint8_t* data, size_t size) override;
  // Ready when a file could be made in the directory now, else why not.
  SinkState DirectoryState() const;
  SinkState StartDocument();
  // The collected bytes onto the pages.
  void SetCollected();
  // The document's bytes the file refused, written again.
  SinkState WriteRefused();
  // The job's document is written out: it gets its name.
  void Publish();
  void Discard();
  void OfferRoom();
  size_t Collected() const { return block_ ? static_cast<size_t>(room_ - block_.get()) : 0; }

  std::string dir_;
  // The title of the job to come, and the file name made of it for the
  // running one.
  std::string title_;
  std::string name_;
  bool jobBegun_ = false;
  int fd_ = -1;
  std::string tempPath_;
  std::unique_ptr<pdf::TextPdf> doc_;
  std::unique_ptr<uint8_t[]> block_;
  std::string refused_;
  SinkState refusedState_ = SinkState::Ready;
  // The job has ended, its document waits for the file to take the rest.
  bool publishing_ = false;
  bool failed_ = false;
  const char* trouble_ = nullptr;
  std::string lastFile_;
};

// The title as a file name: code page 437 as UTF-8, without the characters
// file systems (or the shares a directory may be on) refuse, blanks and dots
// trimmed at both ends; a title left empty gives "Druckauftrag".
std::string PdfFileNameOf(std::string_view title);

}  // namespace bios
