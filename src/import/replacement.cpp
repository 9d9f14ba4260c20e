// SPDX-License-Identifier: MIT
// Replacing a file by its conversion: a temporary file, fsync, a backup link, one rename.
#include "replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace density_report::importer {

namespace {

// The bits of a file's mode that the replacement takes over: its permissions, setuid, setgid
// and sticky.
constexpr mode_t PERMISSION_BITS = 07777;

// Returns the directory of `file`, "." for a name without one.
std::string directoryOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

// Makes `backup` a hard link to `file`, replacing an older one; a copy where the file system has
// no hard links. Returns false, with errno set, when neither can be made.
bool keepBackup(const std::string& file, const std::string& backup) {
  if (unlink(backup.c_str()) != 0 && errno != ENOENT) {
    return false;
  }
  if (link(file.c_str(), backup.c_str()) == 0) {
    return true;
  }
  if (errno != EPERM && errno != EMLINK && errno != EXDEV && errno != ENOTSUP) {
    return false;
  }
  std::error_code error;
  std::filesystem::copy_file(file, backup, std::filesystem::copy_options::overwrite_existing,
                             error);
  errno = error.value();
  return !error;
}

// Puts the directory entry of a rename in `directory` on disk; a directory that cannot be
// opened or synced is left to the file system.
void syncDirectory(const std::string& directory) {
  const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    static_cast<void>(fsync(descriptor));
    close(descriptor);
  }
}

}  // namespace

Replacement::Replacement(const std::string& file) {
  // A symbolic link stays one: the file it names is replaced.
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(file, error);
  file_ = error ? file : target.string();
}

Replacement::~Replacement() {
  out_.rdbuf(nullptr);
  buffer_.reset();
  if (descriptor_ >= 0) {
    close(descriptor_);
  }
  if (!committed_ && !temporary_.empty()) {
    static_cast<void>(unlink(temporary_.c_str()));
  }
}

std::optional<Failure> Replacement::failed(ReplaceStep step, int error) {
  Failure failure = failureOf(FailureKind::notReplaced);
  failure.step = step;
  failure.error = error;
  return failure;
}

std::optional<Failure> Replacement::open() {
  const std::size_t slash = file_.rfind('/');
  const std::string base = slash == std::string::npos ? file_ : file_.substr(slash + 1);
  const std::string directory = directoryOf(file_);
  std::string name = directory + "/." + base + ".XXXXXX";
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  descriptor_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor_ < 0) {
    return failed(ReplaceStep::makeTemporary, errno);
  }
  temporary_ = pattern.data();
  buffer_.emplace(descriptor_);
  out_.rdbuf(&*buffer_);
  return std::nullopt;
}

std::optional<Failure> Replacement::commit() {
  if (!out_.flush()) {
    return failed(ReplaceStep::write, buffer_->error());
  }
  struct stat original {};
  if (stat(file_.c_str(), &original) != 0 ||
      fchmod(descriptor_, original.st_mode & PERMISSION_BITS) != 0) {
    return failed(ReplaceStep::permissions, errno);
  }
  if (fsync(descriptor_) != 0) {
    return failed(ReplaceStep::write, errno);
  }
  const int closing = close(descriptor_);
  descriptor_ = -1;
  if (closing != 0) {
    return failed(ReplaceStep::write, errno);
  }
  if (!keepBackup(file_, file_ + ".bak")) {
    return failed(ReplaceStep::keepBackup, errno);
  }
  if (std::rename(temporary_.c_str(), file_.c_str()) != 0) {
    return failed(ReplaceStep::rename, errno);
  }
  committed_ = true;
  syncDirectory(directoryOf(file_));
  return std::nullopt;
}

}  // namespace density_report::importer
