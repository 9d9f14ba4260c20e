// SPDX-License-Identifier: MIT
// Reading the records of a JSON file.
#include "json_reader.h"

#include <array>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "cells.h"

namespace density_report::importer {

namespace {

using Json = nlohmann::json;

constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;

// The input read a block at a time, with the line of the next byte.
struct Input {
  explicit Input(Source& from) : source(from) {}
  // Makes `position` hold a byte unless the input has ended or failed.
  void fill() {
    if (position == filled && !ended) {
      const std::ptrdiff_t got = source.read(block.data(), block.size());
      failed = got < 0;
      ended = got <= 0;
      position = 0;
      filled = got > 0 ? static_cast<std::size_t>(got) : 0;
    }
  }
  bool atEnd() {
    fill();
    return position == filled;
  }

  Source& source;
  std::array<char, BLOCK_BYTES> block{};
  std::size_t position = 0;
  std::size_t filled = 0;
  bool ended = false;
  bool failed = false;
  std::int64_t line = 1;
};

// An input iterator over Input, for the parser; any two at the end are equal.
class InputIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  explicit InputIterator(Input* input) : input_(input) {}
  reference operator*() const {
    input_->fill();
    return input_->block[input_->position];
  }
  InputIterator& operator++() {
    input_->line += input_->block[input_->position] == '\n' ? 1 : 0;
    ++input_->position;
    return *this;
  }
  bool operator==(const InputIterator& other) const { return atEnd() == other.atEnd(); }
  bool operator!=(const InputIterator& other) const { return !(*this == other); }

 private:
  bool atEnd() const { return input_ == nullptr || input_->atEnd(); }
  Input* input_;
};

// A container being read: an array's items are numbered, an object's are keyed.
struct Frame {
  bool array;
  std::size_t items = 0;  // an array's items so far
  std::string key;        // an object's current key
};

class RecordSax : public nlohmann::json_sax<Json> {
 public:
  RecordSax(TableChooser& chooser, const Input& input) : chooser_(chooser), input_(input) {}

  bool null() override { return value(""); }
  bool boolean(bool value) override { return this->value(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override {
    return this->value(std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return this->value(std::to_string(value));
  }
  bool number_float(number_float_t /*value*/, const string_t& text) override {
    return value(plainDecimal(text));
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
      cells_.start(input_.line);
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
    const std::string part = frame.array ? std::to_string(frame.items++) : frame.key;
    path_ += (path_.empty() ? "" : ".") + part;
  }

  bool value(const std::string& text) {
    if (rowsDepth_ != 0 && frames_.size() == rowsDepth_ + 1) {
      cells_.place(column_++, text.substr(0, MAX_FIELD_BYTES));
      return !chooser_.done();
    }
    if (frames_.empty() || !inRecord_ || frames_.size() <= recordsDepth_) {
      return !chooser_.done();
    }
    advance();
    if (header_.size() < MAX_FIELDS && !headerDone_ && columns_.count(path_) == 0) {
      columns_.emplace(path_, header_.size());
      header_.push_back(path_);
      values_.emplace_back();
    }
    const auto found = columns_.find(path_);
    if (found != columns_.end()) {
      values_[found->second] = text.substr(0, MAX_FIELD_BYTES);
    }
    path_.resize(pathStarts_.back());
    pathStarts_.pop_back();
    return !chooser_.done();
  }

  void startRecord() {
    inRecord_ = true;
    line_ = input_.line;
    std::fill(values_.begin(), values_.end(), std::string());
  }

  void endRecord() {
    inRecord_ = false;
    if (!headerDone_ && !header_.empty()) {
      headerDone_ = true;
      give(header_, line_);
    }
    const bool blank = std::all_of(values_.begin(), values_.end(),
                                   [](const std::string& field) { return field.empty(); });
    if (!blank) {
      give(values_, line_);
    }
  }

  void give(const std::vector<std::string>& fields, std::int64_t line) {
    row_.line = line;
    row_.fields = fields;
    row_.width = fields.size();
    chooser_.take(row_);
  }

  TableChooser& chooser_;
  const Input& input_;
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
};

}  // namespace

DocumentOutcome readJson(Source& source, TableChooser& chooser) {
  Input input(source);
  RecordSax sax(chooser, input);
  static_cast<void>(Json::sax_parse(InputIterator(&input), InputIterator(nullptr), &sax));
  if (input.failed) {
    return {DocumentProblem::readFailed, "", 0, source.error()};
  }
  if (sax.tooDeep) {
    return {DocumentProblem::tooDeep, std::to_string(MAX_JSON_DEPTH), input.line};
  }
  if (sax.malformed) {
    return {DocumentProblem::damaged, "not well-formed JSON", input.line};
  }
  return chooser.finish();
}

}  // namespace density_report::importer
