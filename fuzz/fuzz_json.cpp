// SPDX-License-Identifier: MIT
// Fuzz target: the JSON reader. The bytes follow "[", so that they are read as JSON; the
// conversion holds every invariant of fuzz_import.
#include <cstddef>
#include <cstdint>
#include <string>

#include "conversion_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string json = "[" + std::string(reinterpret_cast<const char*>(data), size);
  density_report::fuzz::convertAndCheck(json, density_report::importer::Settings{});
  return 0;
}
