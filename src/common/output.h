// SPDX-License-Identifier: MIT
// Output to a file descriptor through a buffer of its own, which keeps the error number of the
// write that failed, so that the reason said is that write's and not a later call's.
#ifndef DENSITY_REPORT_OUTPUT_H_
#define DENSITY_REPORT_OUTPUT_H_

#include <array>
#include <ostream>
#include <streambuf>

namespace density_report {

// A stream buffer that writes to a descriptor that stays open and owned by the caller. Once a
// write fails, nothing more is written: every later write fails at once, and the stream that
// uses the buffer turns bad. Needs no memory beyond itself.
class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int descriptor);
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // Returns the error number of the write that failed, or 0 while none has.
  int error() const { return error_; }

  // Returns the live DescriptorOutput that `buffer` is, or nullptr when it is none. It is found
  // among the live ones by address, not by the type's run-time information, so that a program
  // that makes none links none of this class's code.
  static const DescriptorOutput* find(const std::streambuf* buffer) {
    const DescriptorOutput* output = newest_;
    while (output != nullptr && output != buffer) {
      output = output->older_;
    }
    return output;
  }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes the buffered bytes; returns false, having kept the error, when that fails.
  bool drain();

  static constexpr std::size_t SIZE = 65536;
  // The live ones, the newest first, each linked to the one made before it.
  static inline DescriptorOutput* newest_ = nullptr;
  DescriptorOutput* older_ = nullptr;
  int descriptor_;
  int error_ = 0;
  std::array<char, SIZE> buffer_{};
};

// Makes a stream write through another buffer while it lives, and through its own again after.
class BufferInstalled {
 public:
  BufferInstalled(std::ostream& stream, std::streambuf& buffer)
      : stream_(stream), previous_(stream.rdbuf(&buffer)) {}
  ~BufferInstalled() {
    stream_.flush();
    stream_.rdbuf(previous_);
  }
  BufferInstalled(const BufferInstalled&) = delete;
  BufferInstalled& operator=(const BufferInstalled&) = delete;

 private:
  std::ostream& stream_;
  std::streambuf* previous_;
};

}  // namespace density_report

#endif  // DENSITY_REPORT_OUTPUT_H_
