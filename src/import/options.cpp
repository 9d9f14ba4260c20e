// SPDX-License-Identifier: MIT
// Reading the converter's command line.
#include "options.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <istream>
#include <sstream>
#include <string_view>

namespace density_report::importer {

namespace {

// Takes the value of `option`, either after '=' in `argument` or as the next argument. Returns
// false when there is none.
bool takeValue(std::string_view option, std::string_view argument, int argc,
               const char* const argv[], int& i, std::string& value) {
  // isOption has matched the argument, so anything longer than the option has '=' right after it,
  // which the + 1 skips: "--sheet=A" gives "A", and "--sheet=" gives an empty value rather than a
  // missing one.
  if (argument.size() > option.size()) {
    value = std::string(argument.substr(option.size() + 1));
    return true;
  }
  if (i + 1 >= argc) {
    return false;
  }
  // Moving the caller's index past the value keeps the loop in parseOptions from reading it again
  // as a file or an option. The value is taken even when it starts with '-'.
  value = argv[++i];
  return true;
}

bool isOption(std::string_view argument, std::string_view option) {
  // The '=' must follow at once, so "--tables" does not match "--table"; the size is compared
  // first to keep the index within the argument.
  return argument == option || (argument.substr(0, option.size()) == option &&
                                argument.size() > option.size() && argument[option.size()] == '=');
}

}  // namespace

std::optional<Columns> columnsFromOption(const std::string& value) {
  std::array<std::size_t, 3> numbers{};
  std::istringstream in(value);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // Spaces may stand around each number; a sign may not.
    char comma = ',';
    // The sign is looked for before the number is read, because extraction into an unsigned type
    // accepts "-1" and wraps it. Empty input, a missing number or one too large for the type fails
    // the extraction.
    if ((i > 0 && !(in >> comma)) || comma != ',' || (in >> std::ws).peek() == '-' ||
        in.peek() == '+' || !(in >> numbers[i]) || numbers[i] < 1 ||
        numbers[i] > MAX_COLUMN_NUMBER) {
      return std::nullopt;
    }
  }
  // Only spaces may follow the third number: "1,2,3 " passes, "1,2,3,4" does not.
  if ((in >> std::ws).peek() != std::char_traits<char>::eof() || numbers[0] == numbers[1] ||
      numbers[1] == numbers[2] || numbers[0] == numbers[2]) {
    return std::nullopt;
  }
  Columns columns;
  // Counted from 1 on the command line, from 0 in Columns: "2,4,5" becomes 1, 3 and 4. The lower
  // bound checked above keeps this from wrapping.
  columns.name = numbers[0] - 1;
  columns.population = numbers[1] - 1;
  columns.area = numbers[2] - 1;
  return columns;
}

std::optional<std::size_t> tableFromOption(const std::string& value) {
  constexpr std::size_t MAX_DIGITS = 6;
  // The length and digit checks come before std::stoul, which would throw on text without digits
  // or on a number too large. "007" is 7; "000" is refused.
  if (value.empty() || value.size() > MAX_DIGITS ||
      value.find_first_not_of("0123456789") != std::string::npos || std::stoul(value) == 0) {
    return std::nullopt;
  }
  return std::stoul(value);
}

namespace {

// The options that take a value.
constexpr std::array<std::string_view, 4> VALUED_OPTIONS = {"--separator", "--columns", "--sheet",
                                                            "--table"};

// Sets what `option`, one of VALUED_OPTIONS, says with `value`. Returns why the value is wrong.
std::optional<Failure> setValue(std::string_view option, const std::string& value,
                                Options& options) {
  if (option == "--separator") {
    options.layout = layoutFromOption(value);
    return options.layout ? std::nullopt
                          : std::optional(failureOf(FailureKind::badSeparator, value));
  }
  if (option == "--columns") {
    options.columns = columnsFromOption(value);
    Failure failure = failureOf(FailureKind::badColumns, value);
    failure.number = MAX_COLUMN_NUMBER;
    return options.columns ? std::nullopt : std::optional(failure);
  }
  if (option == "--sheet") {
    options.table.name = value;
    return std::nullopt;
  }
  // Reached for --table alone, so another name in VALUED_OPTIONS needs its own branch above.
  options.table.number = tableFromOption(value);
  return options.table.number ? std::nullopt
                              : std::optional(failureOf(FailureKind::badTable, value));
}

}  // namespace

std::optional<Failure> parseOptions(int argc, const char* const argv[], Options& options) {
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const auto* const valued =
        std::find_if(VALUED_OPTIONS.begin(), VALUED_OPTIONS.end(),
                     [argument](std::string_view option) { return isOption(argument, option); });
    std::string value;
    // After "--" even "--help" is a file. An empty argument counts as a file too.
    if (onlyFiles || argument == "-" || argument.substr(0, 1) != "-") {
      if (options.file) {
        return failureOf(FailureKind::extraArgument, std::string(argument));
      }
      options.file = std::string(argument);
    } else if (argument == "--") {
      onlyFiles = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--in-place") {
      options.inPlace = true;
    } else if (valued == VALUED_OPTIONS.end()) {
      // Must precede takeValue, which is given *valued. "--help=1" ends here as well.
      return failureOf(FailureKind::unknownOption, std::string(argument));
    } else if (!takeValue(*valued, argument, argc, argv, i, value)) {
      return failureOf(FailureKind::missingValue, std::string(*valued));
    } else if (std::optional<Failure> failure = setValue(*valued, value, options)) {
      return failure;
    }
  }
  // Checked after the loop, since the file may follow --in-place.
  if (options.inPlace && !options.help && !options.version &&
      (!options.file || *options.file == "-")) {
    return failureOf(FailureKind::inPlaceWithoutFile);
  }
  return std::nullopt;
}

}  // namespace density_report::importer
