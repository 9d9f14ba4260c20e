// SPDX-License-Identifier: MIT
// Which of a file's tables (a workbook's sheets, a web page's tables) is converted: the one asked
// for by name or number, else the first whose first row of several fields names or holds a name,
// a population and an area.
#ifndef DENSITY_REPORT_IMPORT_TABLE_CHOICE_H_
#define DENSITY_REPORT_IMPORT_TABLE_CHOICE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document_problem.h"
#include "record_writer.h"
#include "table_reader.h"

namespace density_report::importer {

// The most rows of one field (titles) held above a table's first row of several fields.
constexpr std::size_t MAX_TITLE_ROWS = 32;

// What was asked for: a sheet's name or a table's number (from 1), or neither.
struct TableWanted {
  std::optional<std::string> name;
  std::optional<std::size_t> number;
};

// The table converted, where its columns chose it over the file's tables before it.
struct TableTaken {
  std::size_t number = 0;  // counted from 1
  std::string name;        // empty where tables have no names
};

// Takes a file's tables in turn, as a reader gives them.
class TableSink : public RowHandler {
 public:
  // Starts the next table, named `name` where tables have names.
  virtual void begin(std::string_view name) = 0;
  // Ends the current table.
  void end() override = 0;
  // Returns true when the reader may skip the rest of the current table.
  virtual bool skipping() const = 0;
  // Returns true when no more tables are wanted.
  virtual bool done() const = 0;
};

// Takes the rows of each table in turn and gives those of the chosen table to the writer.
class TableChooser : public TableSink {
 public:
  TableChooser(RecordWriter& writer, TableWanted wanted);

  void begin(std::string_view name) override;
  // Holds the table's first rows until its first row of several fields decides; gives the rows
  // of the chosen table to the writer, and drops the rows of any other.
  void take(const Row& row) override;
  // Ends the current table; the chosen one's end is the writer's (see RowHandler::end).
  void end() override;
  // Returns true when the current table is not the one converted.
  bool skipping() const override { return state_ == State::rejected || state_ == State::idle; }
  // Returns true when the current table is the one converted.
  bool chosen() const { return state_ == State::chosen; }
  // Returns true when no more rows are wanted: the chosen table has ended, or the writer
  // stopped.
  bool done() const override { return finished_ || writer_.stopped(); }
  // Returns the table converted when its columns chose it over the tables before it; none when
  // it is the first, or the one asked for, or none was chosen.
  const std::optional<TableTaken>& takenOverOthers() const { return takenOverOthers_; }
  // After the last table: ends the chosen table if it did not end; when none was chosen, gives
  // the first table's first rows to the writer and ends them, so that it says which column is
  // missing. Returns the problem when a sheet or a table
  // asked for is not in the file, or the file has no table.
  DocumentOutcome finish();

 private:
  enum class State { idle, holding, chosen, rejected };
  void choose();

  RecordWriter& writer_;
  TableWanted wanted_;
  State state_ = State::idle;
  std::size_t tables_ = 0;  // tables begun
  std::string name_;        // the current table's name
  std::optional<TableTaken> takenOverOthers_;
  bool finished_ = false;   // the chosen table ended
  std::vector<Row> held_;   // the current table's rows, until it is decided
  std::vector<Row> first_;  // the first table's rows, until one is chosen
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_TABLE_CHOICE_H_
