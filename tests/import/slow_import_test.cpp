// SPDX-License-Identifier: MIT
// A huge workbook, made at test time: the converter reads its sheet as it is inflated, so that
// its peak memory does not grow with the sheet.
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tool_run.h"

namespace density_report::test {
namespace {

constexpr std::uintmax_t MiB = 1024 * 1024;

// Most that a run on the huge workbook may use beyond a run on a workbook of three rows.
constexpr long PEAK_MARGIN_KiB = 2048;

const char* const WORKBOOK =
    "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
const char* const RELATIONS =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

class HugeWorkbook : public Tool {
 protected:
  // Writes `name`, a workbook whose one sheet has a header and then rows of inline names and
  // numbers up to `size` bytes of XML; returns the number of rows.
  std::uintmax_t writeWorkbook(const std::string& name, std::uintmax_t size) const {
    const std::filesystem::path sheet = dir_ / "sheet.xml";
    std::uintmax_t rows = 0;
    {
      std::ofstream out(sheet, std::ios::binary);
      out << "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Country</t>"
             "</is></c><c r=\"B1\" t=\"inlineStr\"><is><t>Population</t></is></c><c r=\"C1\" "
             "t=\"inlineStr\"><is><t>Area</t></is></c></row>";
      for (std::uintmax_t written = 0; written < size; ++rows) {
        const std::string line = std::to_string(rows + 2);
        const std::string row = "<row r=\"" + line + "\"><c r=\"A" + line +
                                "\" t=\"inlineStr\"><is><t>C" + line + "</t></is></c><c r=\"B" +
                                line + "\"><v>" + line + "</v></c><c r=\"C" + line +
                                "\"><v>385207</v></c></row>";
        out << row;
        written += row.size();
      }
      out << "</sheetData></worksheet>";
    }
    int error = 0;
    zip_t* archive = zip_open((dir_ / name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [entry, text] : {std::pair{"xl/workbook.xml", WORKBOOK},
                                      std::pair{"xl/_rels/workbook.xml.rels", RELATIONS}}) {
      zip_file_add(archive, entry, zip_source_buffer(archive, text, std::strlen(text), 0), 0);
    }
    zip_file_add(archive, "xl/worksheets/sheet1.xml",
                 zip_source_file(archive, sheet.c_str(), 0, -1), 0);
    EXPECT_EQ(zip_close(archive), 0);
    std::filesystem::remove(sheet);
    return rows;
  }

  Outcome runImport(const std::string& name) const {
    Options options;
    options.output = (dir_ / "lab1data1.txt").string();
    return runIn(dir_, IMPORT_PATH, {IMPORT_PATH, name}, options);
  }
};

TEST_F(HugeWorkbook, ConvertsA100MiBSheetInFixedMemory) {
  writeWorkbook("small.xlsx", 1);
  const Outcome small = runImport("small.xlsx");
  ASSERT_EQ(small.status, 0) << small.err;
  const std::uintmax_t rows = writeWorkbook("huge.xlsx", 100 * MiB);
  const Outcome huge = runImport("huge.xlsx");
  EXPECT_EQ(huge.err, "");
  EXPECT_EQ(huge.status, 0);
  std::ifstream written(dir_ / "lab1data1.txt", std::ios::binary);
  std::uintmax_t lines = 0;
  for (std::string line; std::getline(written, line);) {
    ++lines;
  }
  EXPECT_EQ(lines, rows);
  EXPECT_LT(huge.peakKiB - small.peakKiB, PEAK_MARGIN_KiB);
}

}  // namespace
}  // namespace density_report::test
