// SPDX-License-Identifier: MIT
// Input bytes from a file descriptor or from memory.
#include "source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace density_report::importer {

std::ptrdiff_t FileSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, size);
    if (got >= 0) {
      return got;
    }
    // A signal that interrupts the read before any byte arrives is no failure: the loop tries
    // again.
    if (errno != EINTR) {
      errno_ = errno;
      return -1;
    }
  }
}

std::ptrdiff_t MemorySource::read(char* buffer, std::size_t size) {
  // With 5 bytes left and a `size` of 4, successive calls return 4, 1, then 0, the end.
  const std::size_t taken = std::min(size, bytes_.size());
  std::copy_n(bytes_.data(), taken, buffer);
  bytes_.remove_prefix(taken);
  return static_cast<std::ptrdiff_t>(taken);
}

}  // namespace density_report::importer
