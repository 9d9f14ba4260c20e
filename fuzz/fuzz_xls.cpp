// SPDX-License-Identifier: MIT
// Fuzz target: the .xls reader. Bytes that do not begin with a compound document's magic are
// given it, so that they are read as a workbook; the conversion holds every invariant of
// fuzz_import.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::string_view magic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.compare(0, magic.size(), magic) != 0) {
    bytes.insert(0, magic);
  }
  density_report::fuzz::convertAndCheck(bytes, density_report::importer::Settings{});
  return 0;
}
