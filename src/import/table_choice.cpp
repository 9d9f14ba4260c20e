// SPDX-License-Identifier: MIT
// Choosing the table to convert.
#include "table_choice.h"

#include <utility>

#include "columns.h"

namespace density_report::importer {

namespace {

// Returns true when the first row of several fields of a table, `row`, names or holds the three
// columns (or two candidates for one of them, which the writer then asks about).
bool holdsColumns(const Row& row) {
  const Finding finding =
      isHeader(row.fields) ? findByHeader(row.fields) : findByContent(row.fields);
  return finding.status != FindStatus::missing;
}

}  // namespace

TableChooser::TableChooser(RecordWriter& writer, TableWanted wanted)
    : writer_(writer), wanted_(std::move(wanted)) {}

void TableChooser::begin(std::string_view name) {
  if (finished_) {
    return;
  }
  ++tables_;
  name_.assign(name);
  held_.clear();
  const bool named = wanted_.name && *wanted_.name == name;
  const bool numbered = wanted_.number && *wanted_.number == tables_;
  const bool free = !wanted_.name && !wanted_.number;
  state_ = named || numbered ? State::chosen : free ? State::holding : State::rejected;
}

void TableChooser::choose() {
  state_ = State::chosen;
  if (tables_ > 1) {
    takenOverOthers_ = TableTaken{tables_, name_};
  }
  first_.clear();
  for (const Row& row : held_) {
    writer_.take(row);
  }
  held_.clear();
}

void TableChooser::take(const Row& row) {
  if (state_ == State::chosen) {
    writer_.take(row);
    return;
  }
  if (state_ != State::holding) {
    return;
  }
  held_.push_back(row);
  if (row.fields.size() >= 2 && holdsColumns(row)) {
    choose();
    return;
  }
  if (row.fields.size() >= 2 || held_.size() > MAX_TITLE_ROWS) {
    if (tables_ == 1) {
      first_ = std::move(held_);
    }
    held_.clear();
    state_ = State::rejected;
  }
}

void TableChooser::end() {
  if (state_ == State::chosen) {
    finished_ = true;
    writer_.end();  // the chosen table's last row was given
  } else if (state_ == State::holding && tables_ == 1) {
    first_ = std::move(held_);
  }
  held_.clear();
  state_ = State::idle;
}

DocumentOutcome TableChooser::finish() {
  if (finished_) {
    return {};
  }
  if (state_ == State::chosen) {
    writer_.end();  // the text ended inside the chosen table
    return {};
  }
  if (wanted_.name) {
    return {DocumentProblem::noSheetNamed, *wanted_.name, 0};
  }
  if (wanted_.number) {
    return {DocumentProblem::noTableNumbered, std::to_string(*wanted_.number), 0};
  }
  if (first_.empty()) {
    return {DocumentProblem::noTable, "", 0};
  }
  for (const Row& row : first_) {
    writer_.take(row);
  }
  writer_.end();
  return {};
}

}  // namespace density_report::importer
