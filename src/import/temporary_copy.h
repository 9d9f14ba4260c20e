// SPDX-License-Identifier: MIT
// The input copied to a temporary file, for the readers that need a file to seek in (a zip
// archive's directory is at its end), removed when done.
#ifndef DENSITY_REPORT_IMPORT_TEMPORARY_COPY_H_
#define DENSITY_REPORT_IMPORT_TEMPORARY_COPY_H_

#include <string>

#include "source.h"

namespace density_report::importer {

class TemporaryCopy {
 public:
  TemporaryCopy() = default;
  ~TemporaryCopy();
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  // What became of the copy.
  enum class Made { copied, readFailed, writeFailed };

  // Copies the rest of `source` into a new file in $TMPDIR (else /tmp). Returns whether it was
  // copied, or that reading `source` failed, or that the file could not be made or written;
  // `error` is then the errno value.
  Made make(Source& source, int& error);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_TEMPORARY_COPY_H_
