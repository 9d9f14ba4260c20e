// SPDX-License-Identifier: MIT
// Fuzz target: the .xlsx reader. The bytes up to the first NUL are a sheet's XML, the rest the
// shared strings' XML, put into a workbook with one sheet; the conversion holds every invariant
// of fuzz_import.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion_check.h"
#include "zip_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(bytes.find('\0'), bytes.size());
  const std::string sheet(bytes.substr(0, split));
  const std::string strings(bytes.substr(std::min(split + 1, bytes.size())));
  const density_report::fuzz::ZipEntries entries = {
      {"xl/workbook.xml",
       "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" "
       "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet},
      {"xl/sharedStrings.xml", strings},
  };
  density_report::fuzz::convertAndCheck(density_report::fuzz::zipOf(entries),
                                        density_report::importer::Settings{});
  return 0;
}
