#include "platform/bios/pdf_sink.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos/file_change_points.h"
#include "platform/dos/file_ops.h"
#include "platform/dos/host_names.h"
#include "platform/term/utf8.h"

namespace bios {

namespace {

constexpr const char* kUntitled = "Druckauftrag";

// A file named at once and only when no file has that name; false with
// errno set when that cannot be done.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  dos::PassFileChangePoint();
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // A file system that cannot rename so: a second link fails as well when
  // the name is taken.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  // Nor links (a FAT stick, some shares): the name is taken by an empty
  // file of our own first, which the rename then replaces.
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  const int err = errno;
  ::unlink(to.c_str());
  errno = err;
  return false;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() <= 10 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process a temporary of this sink's pattern ".~NAME.PID-N.part" belongs
// to, or 0 when the name is not one.
pid_t OwnerOfTemporary(std::string_view name) {
  constexpr std::string_view kHead = ".~", kTail = ".part";
  if (name.size() <= kHead.size() + kTail.size() || !name.starts_with(kHead) || !name.ends_with(kTail))
    return 0;
  name.remove_suffix(kTail.size());
  const size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || !AllDigits(name.substr(dash + 1))) return 0;
  name = name.substr(0, dash);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < kHead.size() || !AllDigits(name.substr(dot + 1))) return 0;
  const long pid = std::strtol(std::string(name.substr(dot + 1)).c_str(), nullptr, 10);
  return pid > 0 && pid <= 0x7FFFFFFF ? static_cast<pid_t>(pid) : 0;
}

// The temporaries a killed program left in the directory go. A running
// writer holds a lock on its own, so that one on another machine sharing
// the directory (whose process number means nothing here) keeps its file.
void RemoveDeadTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const int dirFd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const pid_t owner = OwnerOfTemporary(e->d_name);
    if (owner == 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    // Only a plain file is opened at all (a device could answer an open).
    struct stat entry {};
    if (::fstatat(dirFd, e->d_name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode))
      continue;
    const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      dos::PassFileChangePoint();
      ::unlinkat(dirFd, e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

std::string PdfFileNameOf(std::string_view title) {
  std::string name;
  for (const char c : title) {
    const auto b = static_cast<uint8_t>(c);
    if ((b < 0x20 && b != 0x15) || b == 0x7F) {
      name.push_back(' ');
    } else if (std::strchr("/\\:*?\"<>|", b)) {
      name.push_back('_');
    } else {
      term::AppendUtf8(name, pdf::CharacterOf(b));
    }
  }
  const size_t first = name.find_first_not_of(" .");
  if (first == std::string::npos) return kUntitled;
  name.erase(0, first);
  name.resize(name.find_last_not_of(" .") + 1);
  return name;
}

PdfSink::PdfSink(std::string directory) : dir_(std::move(directory)), title_(kUntitled) {}

PdfSink::~PdfSink() {
  // The last chance for a document a full disk held back.
  if (publishing_ && WriteRefused() == SinkState::Ready) Publish();
  if (doc_ || publishing_) Discard();
}

void PdfSink::Take(const uint8_t* data, size_t size) {
  if (fd_ < 0) return;  // a document thrown away still writes its end
  if (!refused_.empty()) {
    refused_.append(reinterpret_cast<const char*>(data), size);
    return;
  }
  size_t done = 0;
  while (done < size) {
    dos::PassFileChangePoint();
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    refusedState_ = n < 0 ? StateFromErrno(errno) : SinkState::Full;
    if (refusedState_ == SinkState::Ready || refusedState_ == SinkState::Busy)
      refusedState_ = SinkState::Full;
    refused_.assign(reinterpret_cast<const char*>(data) + done, size - done);
    break;
  }
}

SinkState PdfSink::WriteRefused() {
  while (!refused_.empty()) {
    dos::PassFileChangePoint();
    const ssize_t n = ::write(fd_, refused_.data(), refused_.size());
    if (n > 0) {
      refused_.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return refusedState_;
  }
  OfferRoom();
  return SinkState::Ready;
}

SinkState PdfSink::DirectoryState() const {
  struct stat st {};
  if (::stat(dir_.c_str(), &st) != 0) return StateFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return SinkState::Missing;
  // With the rights this process has, not those of the user who started it.
  if (::faccessat(AT_FDCWD, dir_.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return StateFromErrno(errno);
  return SinkState::Ready;
}

SinkState PdfSink::StartDocument() {
  trouble_ = nullptr;
  if (!pdf::PrinterFontFace()) {
    trouble_ = "Schrift fehlt";
    return SinkState::Missing;
  }
  name_ = PdfFileNameOf(title_);
  RemoveDeadTemporaries(dir_);
  for (unsigned n = 0; fd_ < 0; ++n) {
    tempPath_ = dos::JoinHost(dir_, ".~" + name_ + "." + std::to_string(::getpid()) + "-" +
                                         std::to_string(n) + ".part");
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      const SinkState s = StateFromErrno(errno);
      tempPath_.clear();
      return s == SinkState::Busy ? SinkState::Off : s;
    }
  }
  // Held while the file is written; it tells others that its writer lives.
  if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
  failed_ = false;
  refused_.clear();
  doc_ = pdf::TextPdf::Create(*this, title_);
  if (!doc_) {
    Discard();
    return SinkState::Off;
  }
  jobBegun_ = false;
  title_ = kUntitled;
  if (!block_) block_ = std::make_unique<uint8_t[]>(kBlockSize);
  room_ = block_.get();
  OfferRoom();
  return refused_.empty() ? SinkState::Ready : refusedState_;
}

void PdfSink::OfferRoom() {
  roomEnd_ = doc_ && refused_.empty() ? block_.get() + kBlockSize : room_;
}

void PdfSink::SetCollected() {
  if (doc_ && Collected() > 0) doc_->Feed(block_.get(), Collected());
  room_ = block_ ? block_.get() : nullptr;
  OfferRoom();
}

SinkState PdfSink::Poll() {
  if (!refused_.empty()) {
    if (const SinkState s = WriteRefused(); s != SinkState::Ready) return s;
  }
  if (publishing_) Publish();
  if (doc_) return SinkState::Ready;
  // A job waits for its first byte: whatever keeps it from starting shows.
  if (jobBegun_) return StartDocument();
  return DirectoryState();
}

SinkState PdfSink::Write(uint8_t byte) {
  if (!refused_.empty()) {
    if (const SinkState s = WriteRefused(); s != SinkState::Ready) return s;
  }
  if (publishing_) Publish();
  if (!doc_) {
    if (const SinkState s = StartDocument(); s != SinkState::Ready) return s;
  }
  if (!HasRoom()) {
    // The block is full: its bytes go onto the pages, and a page the file
    // refused keeps this byte waiting.
    SetCollected();
    if (!refused_.empty()) return refusedState_;
  }
  Put(byte);
  return SinkState::Ready;
}

void PdfSink::BeginJob(std::string_view title) {
  title_ = title.empty() ? std::string(kUntitled) : std::string(title);
  jobBegun_ = true;
}

void PdfSink::EndJob() {
  jobBegun_ = false;
  if (!doc_) return;  // not a byte came
  SetCollected();
  const bool made = doc_->Finish();
  doc_.reset();
  room_ = roomEnd_ = block_.get();
  if (!made) {
    Discard();
    failed_ = true;
    return;
  }
  publishing_ = true;
  if (refused_.empty()) Publish();
}

SinkState PdfSink::JobState() {
  if (publishing_) {
    if (const SinkState s = WriteRefused(); s != SinkState::Ready) return s;
    Publish();
  }
  return failed_ ? SinkState::Failed : SinkState::Ready;
}

void PdfSink::AbortJob() {
  jobBegun_ = false;
  title_ = kUntitled;
  failed_ = false;
  // Also a document that waits for a full disk: its job is still the
  // running one until the file has it.
  if (doc_ || publishing_) Discard();
}

void PdfSink::Publish() {
  publishing_ = false;
  const int fd = fd_;
  fd_ = -1;
  // On the disk before it gets its name, so that a power cut never leaves a
  // damaged file under it.
  dos::PassFileChangePoint();
  const bool synced = ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) {  // a file server that could not take the rest
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
    failed_ = true;
    return;
  }
  for (unsigned n = 1;; ++n) {
    const std::string path =
        dos::JoinHost(dir_, n == 1 ? name_ + ".pdf" : name_ + " (" + std::to_string(n) + ").pdf");
    if (RenameWithoutReplacing(tempPath_, path)) {
      lastFile_ = path;
      dos::SyncDirectory(dir_);  // the name survives a power cut
      break;
    }
    if (errno != EEXIST || n == 9999) {
      ::unlink(tempPath_.c_str());
      failed_ = true;
      break;
    }
  }
  tempPath_.clear();
}

void PdfSink::Discard() {
  const int fd = fd_;
  fd_ = -1;
  doc_.reset();
  if (fd >= 0) ::close(fd);
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  refused_.clear();
  publishing_ = false;
  room_ = roomEnd_ = block_.get();
}

}  // namespace bios
