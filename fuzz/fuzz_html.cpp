// SPDX-License-Identifier: MIT
// Fuzz target: the HTML reader. The bytes follow "<table>", so that they are read as a page; the
// conversion holds every invariant of fuzz_import.
#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page = "<table>" + std::string(reinterpret_cast<const char*>(data), size);
  density_report::fuzz::convertAndCheck(page, density_report::importer::Settings{});
  return 0;
}
