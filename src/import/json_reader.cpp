// SPDX-License-Identifier: MIT
// Reading the records of a JSON file.
#include "json_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cells.h"

namespace density_report::importer {

namespace {

using Json = nlohmann::json;

constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;
// Enough for the digits and sign of any 64-bit integer.
constexpr std::size_t DIGITS_BYTES = 24;

// The input read a block at a time, as a stream buffer for the parser's stream input: the
// parser takes each byte inline, with no call a byte. Lines are counted only when asked for.
class InputBuffer : public std::streambuf {
 public:
  explicit InputBuffer(Source& from) : source_(from) {}

  // Returns the line of the next byte the parser takes, from 1.
  std::int64_t line() {
    countLinesTo(gptr());
    return line_;
  }
  // Returns true when reading failed.
  bool failed() const { return failed_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    countLinesTo(egptr());
    if (ended_) {
      return traits_type::eof();
    }
    const std::ptrdiff_t got = source_.read(block_.data(), block_.size());
    failed_ = got < 0;
    ended_ = got <= 0;
    const std::size_t filled = got > 0 ? static_cast<std::size_t>(got) : 0;
    setg(block_.data(), block_.data(), block_.data() + filled);
    counted_ = block_.data();
    return ended_ ? traits_type::eof() : traits_type::to_int_type(block_[0]);
  }

 private:
  void countLinesTo(const char* end) {
    if (counted_ != nullptr && end > counted_) {
      line_ += std::count(static_cast<const char*>(counted_), end, '\n');
      counted_ = end;
    }
  }

  Source& source_;
  std::array<char, BLOCK_BYTES> block_{};
  const char* counted_ = nullptr;  // the lines before it are counted
  std::int64_t line_ = 1;
  bool ended_ = false;
  bool failed_ = false;
};

// A container being read: an array's items are numbered, an object's are keyed.
struct Frame {
  bool array;
  std::size_t items = 0;  // an array's items so far
  std::string key;        // an object's current key
};

class RecordSax : public nlohmann::json_sax<Json> {
 public:
  RecordSax(TableChooser& chooser, InputBuffer& input) : chooser_(chooser), input_(input) {}

  bool null() override { return value(""); }
  bool boolean(bool value) override { return this->value(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return this->value(digits(value)); }
  bool number_unsigned(number_unsigned_t value) override { return this->value(digits(value)); }
  bool number_float(number_float_t /*value*/, const string_t& text) override {
    return value(plainDecimal(text, decimal_));
  }
  bool string(string_t& text) override { return value(text); }
  bool binary(binary_t& /*bytes*/) override { return value(""); }
  bool key(string_t& text) override {
    frames_.back().key = text;
    return true;
  }
  bool start_object(std::size_t /*elements*/) override {
    if (frames_.size() == recordsDepth_ && recordsDepth_ != 0) {
      startRecord();
    } else if (recordsDepth_ == 0 && rowsDepth_ == 0 && !frames_.empty() && frames_.back().array) {
      recordsDepth_ = frames_.size();
      chooser_.begin("");
      startRecord();
    }
    return push(false);
  }
  bool end_object() override {
    pop();
    if (frames_.size() == recordsDepth_ && recordsDepth_ != 0) {
      endRecord();
    }
    return !chooser_.done();
  }
  bool start_array(std::size_t /*elements*/) override {
    if (recordsDepth_ == 0 && !frames_.empty() && frames_.back().array &&
        (rowsDepth_ == 0 || frames_.size() == rowsDepth_)) {
      if (rowsDepth_ == 0) {
        rowsDepth_ = frames_.size();
        chooser_.begin("");
      }
      cells_.start(input_.line());
      column_ = 0;
    }
    return push(true);
  }
  bool end_array() override {
    pop();
    if (rowsDepth_ != 0 && frames_.size() == rowsDepth_) {
      cells_.end(chooser_);
    } else if (rowsDepth_ != 0 && frames_.size() + 1 == rowsDepth_) {
      chooser_.end();
      rowsDepth_ = 0;
    }
    if (frames_.size() + 1 == recordsDepth_) {
      chooser_.end();
      recordsDepth_ = 0;
    }
    return !chooser_.done();
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*last*/,
                   const nlohmann::detail::exception& /*error*/) override {
    malformed = true;
    return false;
  }

  bool malformed = false;
  bool tooDeep = false;

 private:
  bool push(bool array) {
    if (!frames_.empty()) {
      advance();
    }
    if (frames_.size() >= MAX_JSON_DEPTH) {
      tooDeep = true;
      return false;
    }
    frames_.push_back({array, 0, {}});
    return true;
  }

  void pop() {
    frames_.pop_back();
    if (inRecord_ && frames_.size() > recordsDepth_) {
      path_.resize(pathStarts_.back());
      pathStarts_.pop_back();
    }
  }

  // Steps to the next item of the container, and into its path when in a record.
  void advance() {
    Frame& frame = frames_.back();
    if (!inRecord_ || frames_.size() <= recordsDepth_) {
      frame.items += frame.array ? 1 : 0;
      return;
    }
    pathStarts_.push_back(path_.size());
    if (!path_.empty()) {
      path_ += '.';
    }
    if (frame.array) {
      path_ += digits(frame.items++);
    } else {
      path_ += frame.key;
    }
  }

  // Returns `value` in decimal digits; they last until the next call.
  template <typename Integer>
  std::string_view digits(Integer value) {
    const auto written = std::to_chars(digits_.data(), digits_.data() + digits_.size(), value);
    return {digits_.data(), static_cast<std::size_t>(written.ptr - digits_.data())};
  }

  bool value(std::string_view text) {
    text = text.substr(0, MAX_FIELD_BYTES);
    if (rowsDepth_ != 0 && frames_.size() == rowsDepth_ + 1) {
      cells_.place(column_++, text);
      return !chooser_.done();
    }
    if (frames_.empty() || !inRecord_ || frames_.size() <= recordsDepth_) {
      return !chooser_.done();
    }
    advance();
    auto found = columns_.find(path_);
    if (found == columns_.end() && header_.size() < MAX_FIELDS && !headerDone_) {
      found = columns_.emplace(path_, header_.size()).first;
      header_.push_back(path_);
      values_.emplace_back();
    }
    if (found != columns_.end()) {
      values_[found->second].assign(text);
    }
    path_.resize(pathStarts_.back());
    pathStarts_.pop_back();
    return !chooser_.done();
  }

  void startRecord() {
    inRecord_ = true;
    line_ = input_.line();
    for (std::string& field : values_) {
      field.clear();
    }
  }

  void endRecord() {
    inRecord_ = false;
    if (!headerDone_ && !header_.empty()) {
      headerDone_ = true;
      row_.fields = header_;
      give();
    }
    const bool blank = std::all_of(values_.begin(), values_.end(),
                                   [](const std::string& field) { return field.empty(); });
    if (!blank) {
      // The values are lent to the row while it is given, not copied.
      row_.fields.swap(values_);
      give();
      row_.fields.swap(values_);
    }
  }

  void give() {
    row_.line = line_;
    row_.width = row_.fields.size();
    chooser_.take(row_);
  }

  TableChooser& chooser_;
  InputBuffer& input_;
  std::vector<Frame> frames_;
  std::size_t recordsDepth_ = 0;  // the frames open inside the records' array; 0 for none
  std::size_t rowsDepth_ = 0;     // the same for an array of arrays, each a row
  RowBuilder cells_;              // the row of an array of arrays being read
  std::size_t column_ = 0;
  bool inRecord_ = false;
  bool headerDone_ = false;
  std::int64_t line_ = 0;
  std::string path_;
  std::vector<std::size_t> pathStarts_;
  std::vector<std::string> header_;
  std::unordered_map<std::string, std::size_t> columns_;
  std::vector<std::string> values_;
  Row row_;
  std::string decimal_;  // a float's text in plain decimal, when it was not already
  std::array<char, DIGITS_BYTES> digits_{};  // an integer's digits
};

}  // namespace

DocumentOutcome readJson(Source& source, TableChooser& chooser) {
  InputBuffer input(source);
  std::istream stream(&input);
  RecordSax sax(chooser, input);
  static_cast<void>(Json::sax_parse(stream, &sax));
  if (input.failed()) {
    return {DocumentProblem::readFailed, "", 0, source.error()};
  }
  if (sax.tooDeep) {
    return {DocumentProblem::tooDeep, std::to_string(MAX_JSON_DEPTH), input.line()};
  }
  if (sax.malformed) {
    return {DocumentProblem::damaged, "not well-formed JSON", input.line()};
  }
  return chooser.finish();
}

}  // namespace density_report::importer
