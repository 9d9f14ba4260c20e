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

  // Copies the rest of `source` into a new file in $TMPDIR (else /tmp). Returns false, with
  // `why` saying why, when it cannot be made or written, or reading failed.
  bool make(Source& source, std::string& why);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_TEMPORARY_COPY_H_
