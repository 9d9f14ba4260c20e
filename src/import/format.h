// SPDX-License-Identifier: MIT
// What kind of file the input is, found from its first bytes (never from its name), and a source
// that gives those bytes again after they were looked at.
#ifndef DENSITY_REPORT_IMPORT_FORMAT_H_
#define DENSITY_REPORT_IMPORT_FORMAT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "source.h"

namespace density_report::importer {

enum class Format {
  text,      // a table in text, for the text readers
  zip,       // a zip archive: a workbook perhaps
  compound,  // a compound document (D0 CF 11 E0): a workbook of the older format perhaps
  html,      // a web page or a table in HTML
  json,      // JSON
};

// How many bytes the format is found from.
constexpr std::size_t FORMAT_SAMPLE_BYTES = 4096;

// Returns the format of the input that starts with `start`: a zip archive or a compound
// document by its magic bytes; HTML when, after a byte-order mark and spaces, the text begins
// with '<' and holds "<html", "<table" or "<!doctype html" (in any case); JSON when it begins with
// '[' or '{'; else text.
Format detectFormat(std::string_view start);

// The bytes of `source`, of which the first ones were read ahead by start().
class PeekedSource : public Source {
 public:
  explicit PeekedSource(Source& source) : source_(source) {}
  // Returns the input's first bytes, at most FORMAT_SAMPLE_BYTES (fewer only at its end), read
  // once; empty when reading failed, which the next read() then reports.
  std::string_view start();
  std::ptrdiff_t read(char* buffer, std::size_t size) override;
  int error() const override { return source_.error(); }

 private:
  Source& source_;
  std::string start_;
  std::size_t given_ = 0;  // bytes of start_ given out
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_FORMAT_H_
