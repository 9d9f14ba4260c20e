// SPDX-License-Identifier: MIT
// A temporary copy of the input.
#include "temporary_copy.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace density_report::importer {

namespace {

// Streams a source block by block into a newly created file and keeps the file's name, so that the
// destructor can remove it. make passes each block to writeAll until the source gives zero bytes,
// and closes the descriptor before it returns. The file then lasts as long as the object does.
constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;

// Writes all of `bytes` to `descriptor`; returns false when it cannot.
bool writeAll(int descriptor, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, bytes, size);
    // A signal came before any byte was written, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    // write may take only a part: of 65536 bytes, 40000 taken leave 25536 for the next turn.
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

TemporaryCopy::~TemporaryCopy() {
  if (!path_.empty()) {
    static_cast<void>(::unlink(path_.c_str()));
  }
}

TemporaryCopy::Made TemporaryCopy::make(Source& source, int& error) {
  const char* directory = std::getenv("TMPDIR");
  std::string pattern =
      std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
      "/density-report-import-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkstemp puts the name it chose over the X's, so it needs a writable, terminated buffer.
  name.push_back('\0');
  const int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) {
    error = errno;
    return Made::writeFailed;
  }
  // Set before the copying, so that a half-written file is removed too.
  path_ = name.data();
  std::array<char, BLOCK_BYTES> block{};
  Made made = Made::copied;
  for (;;) {
    const std::ptrdiff_t got = source.read(block.data(), block.size());
    if (got < 0) {
      error = source.error();
      made = Made::readFailed;
      break;
    }
    if (got == 0) {
      break;
    }
    if (!writeAll(descriptor, block.data(), static_cast<std::size_t>(got))) {
      error = errno;
      made = Made::writeFailed;
      break;
    }
  }
  // close can report a write that failed late; an earlier failure keeps its own error.
  if (::close(descriptor) != 0 && made == Made::copied) {
    error = errno;
    made = Made::writeFailed;
  }
  return made;
}

}  // namespace density_report::importer
