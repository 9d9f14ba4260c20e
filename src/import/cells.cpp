// SPDX-License-Identifier: MIT
// Rows built from cells, and numbers in plain decimal.
#include "cells.h"

#include <algorithm>
#include <cstdlib>

namespace density_report::importer {

namespace {

constexpr int MAX_EXPONENT = 400;
constexpr std::size_t LETTERS = 26;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the digits at the start of `text`, appending them to `digits`; returns how many.
std::size_t takeDigits(std::string_view& text, std::string& digits) {
  std::size_t count = 0;
  while (count < text.size() && isDigit(text[count])) {
    ++count;
  }
  digits.append(text.substr(0, count));
  text.remove_prefix(count);
  return count;
}

// Reads an exponent "e+12" at the start of `text` into `exponent`; returns false when the rest
// of `text` is not one, or is too large.
bool takeExponent(std::string_view text, int& exponent) {
  if (text.empty()) {
    return true;
  }
  if (text[0] != 'e' && text[0] != 'E') {
    return false;
  }
  text.remove_prefix(1);
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    text.remove_prefix(1);
  }
  std::string digits;
  if (takeDigits(text, digits) == 0 || !text.empty() || digits.size() > 3) {
    return false;
  }
  exponent = std::atoi(digits.c_str()) * (negative ? -1 : 1);
  return exponent <= MAX_EXPONENT && exponent >= -MAX_EXPONENT;
}

}  // namespace

std::string plainDecimal(std::string_view value) {
  std::string_view rest = value;
  const bool negative = !rest.empty() && rest[0] == '-';
  if (negative) {
    rest.remove_prefix(1);
  }
  std::string digits;
  const std::size_t whole = takeDigits(rest, digits);
  std::size_t fraction = 0;
  if (!rest.empty() && rest[0] == '.') {
    rest.remove_prefix(1);
    fraction = takeDigits(rest, digits);
  }
  int exponent = 0;
  if (whole + fraction == 0 || !takeExponent(rest, exponent)) {
    return std::string(value);
  }
  // The point sits after `point` digits of `digits`, which may lie outside them.
  const long point = static_cast<long>(whole) + exponent;
  if (point <= 0) {
    digits.insert(0, static_cast<std::size_t>(1 - point), '0');
  } else if (static_cast<std::size_t>(point) > digits.size()) {
    digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
  }
  const std::size_t split = point <= 0 ? 1 : static_cast<std::size_t>(point);
  std::string integer = digits.substr(0, split);
  std::string decimals = digits.substr(split);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  decimals.erase(decimals.find_last_not_of('0') + 1);
  const bool zero = integer == "0" && decimals.empty();
  return (negative && !zero ? "-" : "") + integer + (decimals.empty() ? "" : "." + decimals);
}

std::string_view plainDecimal(std::string_view value, std::string& buffer) {
  const bool digitsOnly = !value.empty() && std::all_of(value.begin(), value.end(), isDigit) &&
                          (value.size() == 1 || value[0] != '0');
  if (digitsOnly) {
    return value;
  }
  buffer = plainDecimal(value);
  return buffer;
}

std::size_t columnOfReference(std::string_view reference) {
  std::size_t column = 0;
  std::size_t letters = 0;
  for (const char c : reference) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper < 'A' || upper > 'Z') {
      break;
    }
    column = column * LETTERS + static_cast<std::size_t>(upper - 'A' + 1);
    ++letters;
  }
  return letters == 0 || letters > 3 ? NO_COLUMN : column - 1;
}

void RowBuilder::start(std::int64_t line) {
  row_.line = line;
  clear();
}

void RowBuilder::push(std::string_view field) {
  ++row_.width;
  if (kept_ < MAX_FIELDS) {
    if (kept_ < row_.fields.size()) {
      std::string& slot = row_.fields[kept_];
      slot.clear();
      slot.append(field);  // in the slot's storage, without assign's test for overlap
    } else {
      row_.fields.emplace_back(field);
    }
    ++kept_;
    return;
  }
  // Full: the last two slots hold the last two fields.
  std::swap(row_.fields[MAX_FIELDS - 2], row_.fields[MAX_FIELDS - 1]);
  row_.fields[MAX_FIELDS - 1].assign(field);
}

void RowBuilder::place(std::size_t column, std::string_view text) {
  if (text.empty() || column < row_.width || column >= MAX_CELL_COLUMNS) {
    return;
  }
  const std::size_t gap = column - row_.width;
  // Past the kept fields, more than two empty fields leave the last two empty all the same.
  const std::size_t pushed = row_.width + gap <= MAX_FIELDS ? gap : std::min(gap, MAX_FIELDS + 2);
  for (std::size_t i = 0; i < pushed; ++i) {
    push({});
  }
  row_.width += gap - pushed;
  push(text);
}

Row* RowBuilder::built() {
  if (row_.width == 0) {
    return nullptr;
  }
  row_.fields.resize(kept_);
  return &row_;
}

void RowBuilder::clear() {
  row_.width = 0;
  kept_ = 0;
}

void RowBuilder::end(RowHandler& handler) {
  if (const Row* row = built()) {
    handler.take(*row);
  }
  clear();
}

}  // namespace density_report::importer
