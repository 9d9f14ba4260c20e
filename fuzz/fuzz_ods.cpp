// SPDX-License-Identifier: MIT
// Fuzz target: the .ods reader. The bytes are a spreadsheet's content.xml, put into a zip with
// its mimetype; the conversion holds every invariant of fuzz_import.
#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion_check.h"
#include "zip_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const density_report::fuzz::ZipEntries entries = {
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
      {"content.xml", std::string(reinterpret_cast<const char*>(data), size)},
  };
  density_report::fuzz::convertAndCheck(density_report::fuzz::zipOf(entries),
                                        density_report::importer::Settings{});
  return 0;
}
