// SPDX-License-Identifier: MIT
// A file replaced by its conversion, safely: the new bytes go to a temporary file in the same
// directory, which takes the file's place in one rename once they are all on disk, the old file
// kept as FILE.bak; until then, and on any failure, the file is left as it was.
#ifndef DENSITY_REPORT_IMPORT_REPLACEMENT_H_
#define DENSITY_REPORT_IMPORT_REPLACEMENT_H_

#include <optional>
#include <ostream>
#include <string>

#include "failure.h"
#include "output.h"

namespace density_report::importer {

// The new content of a file, written to a temporary file beside it.
class Replacement {
 public:
  // `file` names the file to replace; where it is a symbolic link, the file it links to.
  explicit Replacement(const std::string& file);
  // Removes the temporary file, unless it took the file's place.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Makes the temporary file. Returns why it could not be made, or none.
  std::optional<Failure> open();

  // Returns the stream of the new content. Requires: open() succeeded.
  std::ostream& out() { return out_; }

  // Puts the new content on disk, with the file's permissions; links the file as FILE.bak
  // (replacing an older one; a copy where the file system has no hard links), then renames the
  // new content over the file. Returns why a step
  // failed, or none; the file is as it was when one did.
  std::optional<Failure> commit();

 private:
  std::optional<Failure> failed(ReplaceStep step, int error);

  std::string file_;
  std::string temporary_;
  int descriptor_ = -1;
  bool committed_ = false;
  std::optional<DescriptorOutput> buffer_;
  std::ostream out_{nullptr};
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_REPLACEMENT_H_
