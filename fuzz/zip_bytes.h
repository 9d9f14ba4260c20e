// SPDX-License-Identifier: MIT
// A zip archive made in memory from named entries, for the workbook readers' fuzz targets.
#ifndef DENSITY_REPORT_FUZZ_ZIP_BYTES_H_
#define DENSITY_REPORT_FUZZ_ZIP_BYTES_H_

#include <zip.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace density_report::fuzz {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// Returns the bytes of a zip archive that holds `entries`, deflated, in order; empty when libzip
// fails.
inline std::string zipOf(const ZipEntries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  std::string bytes;
  if (archive != nullptr) {
    for (const auto& [name, data] : entries) {
      zip_source_t* entry = zip_source_buffer(archive, data.data(), data.size(), 0);
      if (entry != nullptr && zip_file_add(archive, name.c_str(), entry, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(entry);
      }
    }
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
      static_cast<void>(zip_source_seek(buffer, 0, SEEK_END));
      bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
      static_cast<void>(zip_source_seek(buffer, 0, SEEK_SET));
      static_cast<void>(zip_source_read(buffer, bytes.data(), bytes.size()));
      static_cast<void>(zip_source_close(buffer));
    } else {
      zip_discard(archive);
    }
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

}  // namespace density_report::fuzz

#endif  // DENSITY_REPORT_FUZZ_ZIP_BYTES_H_
