// SPDX-License-Identifier: MIT
// Fuzz target: any bytes through the converter. Whatever it reads, what it writes is the data
// file's format: lines of a one-word name of at most 31 bytes and two 32-bit whole numbers; every
// message is a line of its own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  density_report::fuzz::convertAndCheck(bytes, density_report::importer::Settings{});
  return 0;
}
