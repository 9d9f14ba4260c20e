// SPDX-License-Identifier: MIT
// Buffered output to a file descriptor.
#include "output.h"

#include <unistd.h>

#include <cerrno>

namespace density_report {

DescriptorOutput::DescriptorOutput(int descriptor) : older_(newest_), descriptor_(descriptor) {
  newest_ = this;
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() {
  static_cast<void>(drain());
  // Walking the links, not the objects, lets one assignment unlink the newest buffer or an older
  // one alike.
  DescriptorOutput** link = &newest_;
  while (*link != this) {
    link = &(*link)->older_;
  }
  *link = older_;
}

bool DescriptorOutput::drain() {
  const char* next = pbase();
  while (error_ == 0 && next < pptr()) {
    const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
    if (written >= 0) {
      // A short write is carried on: after 4 of 10 bytes, the next call asks for 6.
      next += written;
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  // This runs after a failure too and drops the unwritten bytes; error_ stays set, so later drains
  // write nothing.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (!drain()) {
    return traits_type::eof();
  }
  // The drain has emptied the buffer, so `c` fits; eof brings no byte to store.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

}  // namespace density_report
