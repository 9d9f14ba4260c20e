// SPDX-License-Identifier: MIT
// Where the converter's input bytes come from: an open file descriptor, or bytes in memory.
#ifndef DENSITY_REPORT_IMPORT_SOURCE_H_
#define DENSITY_REPORT_IMPORT_SOURCE_H_

#include <cstddef>
#include <string_view>

namespace density_report::importer {

// A stream of input bytes, read block by block.
class Source {
 public:
  virtual ~Source() = default;
  // Reads at most `size` bytes into `buffer` and returns how many; 0 at the end of the input,
  // -1 when reading failed (see error()).
  virtual std::ptrdiff_t read(char* buffer, std::size_t size) = 0;
  // Returns why the last read failed: its error number.
  virtual int error() const = 0;
};

// The bytes of a file descriptor that stays open and owned by the caller.
class FileSource : public Source {
 public:
  explicit FileSource(int descriptor) : descriptor_(descriptor) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override;
  int error() const override { return errno_; }

 private:
  int descriptor_;
  int errno_ = 0;
};

// Bytes in memory, which must outlive the source.
class MemorySource : public Source {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override;
  int error() const override { return 0; }

 private:
  std::string_view bytes_;
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_SOURCE_H_
