// SPDX-License-Identifier: MIT
// Reading a workbook of the older binary format.
#include "xls_reader.h"

#include <freexl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "cells.h"
#include "child_reader.h"

namespace density_report::importer {

namespace {

// Significant digits a spreadsheet shows of a number.
constexpr int SHOWN_DIGITS = 15;
constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;
// Room for a double written with SHOWN_DIGITS digits and an exponent.
constexpr std::size_t NUMBER_BYTES = 32;

// Closes the workbook when the reading ends.
class Workbook {
 public:
  explicit Workbook(const std::string& path) : status_(freexl_open(path.c_str(), &handle_)) {}
  ~Workbook() {
    if (handle_ != nullptr) {
      freexl_close(handle_);
    }
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;
  const void* handle() const { return status_ == FREEXL_OK ? handle_ : nullptr; }
  int status() const { return status_; }

 private:
  const void* handle_ = nullptr;
  int status_;
};

std::string cellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: {
      std::array<char, NUMBER_BYTES> text{};
      static_cast<void>(
          std::snprintf(text.data(), text.size(), "%.*g", SHOWN_DIGITS, cell.value.double_value));
      return plainDecimal(text.data());
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value == nullptr ? std::string() : cell.value.text_value;
    default:
      return {};
  }
}

// Gives the active sheet's rows to `chooser`; returns false when a cell cannot be read.
bool readSheet(const void* handle, TableSink& chooser) {
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
    return false;
  }
  RowBuilder row;
  for (unsigned int r = 0; r < rows && !chooser.skipping() && !chooser.done(); ++r) {
    row.start(static_cast<std::int64_t>(r) + 1);
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue cell{};
      if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
        return false;
      }
      row.place(c, cellText(cell));
    }
    row.end(chooser);
  }
  return true;
}

DocumentOutcome problemOf(int status) {
  if (status == FREEXL_BIFF_INVALID_BOF || status == FREEXL_BIFF_INVALID_SST ||
      status == FREEXL_CFBF_INVALID_SIGNATURE || status == FREEXL_BIFF_WORKBOOK_NOT_FOUND) {
    return {DocumentProblem::compoundNotWorkbook, "", 0};
  }
  return {DocumentProblem::damaged, "FreeXL error " + std::to_string(status), 0};
}

// Gives the sheets of the workbook at `path` to `chooser`.
DocumentOutcome readWorkbook(const std::string& path, TableSink& chooser) {
  const Workbook workbook(path);
  const void* handle = workbook.handle();
  unsigned int sheets = 0;
  unsigned int password = 0;
  if (handle == nullptr) {
    return problemOf(workbook.status());
  }
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED) {
    return {DocumentProblem::encrypted, "", 0};
  }
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
    return {DocumentProblem::compoundNotWorkbook, "", 0};
  }
  for (unsigned int sheet = 0; sheet < sheets && !chooser.done(); ++sheet) {
    const char* name = nullptr;
    const auto index = static_cast<unsigned short>(sheet);
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, index) != FREEXL_OK) {
      return {DocumentProblem::damaged, "sheet " + std::to_string(sheet + 1), 0};
    }
    chooser.begin(name == nullptr ? "" : name);
    const bool read = readSheet(handle, chooser);
    chooser.end();
    if (!read) {
      return {DocumentProblem::damaged, "sheet " + std::to_string(sheet + 1), 0};
    }
  }
  return {};
}

// Returns true when the compound document at `path` names a stream "EncryptedPackage": a
// workbook of the newer format protected by a password is kept in one.
bool holdsEncryptedPackage(const std::string& path) {
  static constexpr std::string_view name =
      std::string_view("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
  std::ifstream file(path, std::ios::binary);
  std::string block;
  std::array<char, BLOCK_BYTES> piece{};
  while (file.read(piece.data(), piece.size()) || file.gcount() > 0) {
    // The end of the block before, in case the name straddles two.
    block.erase(0, block.size() > name.size() ? block.size() - name.size() : 0);
    block.append(piece.data(), static_cast<std::size_t>(file.gcount()));
    if (block.find(name) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

DocumentOutcome readXls(const std::string& path, TableChooser& chooser) {
  DocumentOutcome outcome =
      readInChild([&path](TableSink& sink) { return readWorkbook(path, sink); }, chooser);
  if (outcome.problem == DocumentProblem::compoundNotWorkbook && holdsEncryptedPackage(path)) {
    return {DocumentProblem::encrypted, "", 0};
  }
  return outcome;
}

}  // namespace density_report::importer
