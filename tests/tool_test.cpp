// SPDX-License-Identifier: MIT
// End-to-end runs of the density-report executable: exactly what it writes and how it exits.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tool_run.h"
#include "utf8_check.h"

namespace density_report::test {
namespace {

namespace fs = std::filesystem;

// The densities are 10, 10 and 30. Two equal ones show that a tie for the least dense goes to the
// record that comes first in the file, Bravo, and that the rows keep the file's order.
const char* const threeCountries = "Bravo 100 10\nAlpha 200 20\nCharlie 30 1\n";

// The average is that of the densities, (10 + 10 + 30) / 3 = 16.67. The total is the whole
// population over the whole area, (100 + 200 + 30) / (10 + 20 + 1) = 330 / 31 = 10.65. The spaces
// that end each row are part of the expected bytes.
const char* const threeCountriesReport =
    "List of Countries\n"
    "Name                          Pop.      Area      Density   \n"
    "Bravo                          100        10         10.00     \n"
    "Alpha                          200        20         10.00     \n"
    "Charlie                        30         1          30.00     \n"
    "\n"
    "Least Dense Country\n"
    "Name: Bravo\n"
    "Population: 100\n"
    "Area: 10\n"
    "Density: 10.00\n"
    "\n"
    "Most Dense Country\n"
    "Name: Charlie\n"
    "Population: 30\n"
    "Area: 1\n"
    "Density: 30.00\n"
    "\n"
    "Median Density Value: 10.00\n"
    "\n"
    "Density Average: 16.67\n"
    "\n"
    "Total Density: 10.65\n"
    "\n";

TEST_F(Tool, WritesTheWholeReportAndExitsZero) {
  writeData(threeCountries);
  const Outcome result = run();
  EXPECT_EQ(result.out, threeCountriesReport);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

TEST_F(Tool, WritesTheSameBytesInACommaDecimalLocale) {
  writeData(threeCountries);
  Options german;
  // LC_ALL overrides the other locale variables. Under German rules a density would read "10,00",
  // which the comparison below would reject.
  german.env = {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}};
  const Outcome result = run({}, german);
  EXPECT_EQ(result.out, threeCountriesReport);
  EXPECT_EQ(result.status, 0);
}

TEST_F(Tool, ReportsAnEmptyFile) {
  // The file has bytes but no word in it, so this covers blank input rather than a file of size 0.
  writeData(" \n");
  const Outcome result = run();
  EXPECT_EQ(result.out, EMPTY_REPORT);
  EXPECT_EQ(result.err,
            "density-report: lab1data1.txt: no records; the median, the average and "
            "the total density are not a number; fix: give each line a name, a population "
            "and an area\n");
  // Status 2 stands for a report that was written with warnings; 1 is kept for runs that failed to
  // give one.
  EXPECT_EQ(result.status, 2);
}

TEST_F(Tool, TurnsOnTheDiagnosticLineOnlyForALastArgumentDEBUG) {
  writeData(threeCountries);
  // It describes the last record read, and `count` is the number of records. No line end follows,
  // so the report's first line continues on the same line.
  const std::string line = "in main, country: Charlie, pop: 30, area: 1, density:  30, count:  3";
  // Every other argument is ignored, and said so.
  const std::string ignored =
      "\" ignored; the data file is always lab1data1.txt in the current directory; fix: run the "
      "program without arguments, in the data file's directory\n";
  const std::string notLast =
      "density-report: argument \"DEBUG\" ignored; DEBUG counts only as the last argument; fix: "
      "density-report DEBUG\n";
  const std::string capitals =
      "\" ignored; the switch is DEBUG, in capitals; fix: density-report "
      "DEBUG\n";
  // The version comes from the build, so a new one needs no change here.
  const std::string noOptions = std::string("\" ignored; density-report ") +
                                DENSITY_REPORT_VERSION +
                                " has no options but a last argument DEBUG; fix: see man "
                                "density-report\n";
  // The pairs show that position matters: {"x", "DEBUG"} turns the line on and warns of x, while
  // {"DEBUG", "x"} leaves it off and warns of both, in order. The match is exact, so "DEBUG " with
  // a space does not count. A lone "-" is treated as an argument, not as an option.
  const struct {
    std::vector<std::string> args;
    bool debug;
    std::string warnings;
  } cases[] = {
      {{"DEBUG"}, true, ""},
      {{"x", "DEBUG"}, true, "density-report: argument \"x" + ignored},
      {{}, false, ""},
      {{"debug"}, false, "density-report: argument \"debug" + capitals},
      {{"Debug"}, false, "density-report: argument \"Debug" + capitals},
      {{"DEBUG", "x"}, false, notLast + "density-report: argument \"x" + ignored},
      {{"DEBUG "}, false, "density-report: argument \"DEBUG " + ignored},
      // Options, which the program has none of.
      {{"-DEBUG"}, false, "density-report: option \"-DEBUG" + noOptions},
      {{"--help"}, false, "density-report: option \"--help" + noOptions},
      {{"-h"}, false, "density-report: option \"-h" + noOptions},
      {{"--version"}, false, "density-report: option \"--version" + noOptions},
      {{"-V"}, false, "density-report: option \"-V" + noOptions},
      {{"-"}, false, "density-report: argument \"-" + ignored},
  };
  for (const auto& c : cases) {
    const Outcome result = run(c.args);
    const std::string args = ::testing::PrintToString(c.args);
    // The diagnostic line goes to standard output ahead of the report, so both are compared as one
    // text.
    EXPECT_EQ(result.out, (c.debug ? line : "") + threeCountriesReport) << "arguments: " << args;
    EXPECT_EQ(result.err, c.warnings) << "arguments: " << args;
    // A warning alone moves the status from 0 to 2; the report is the same.
    EXPECT_EQ(result.status, c.warnings.empty() ? 0 : 2) << "arguments: " << args;
  }
}

TEST_F(Tool, ComparesTheInvocationNameAndAnEmptyOneWhenThereIsNoArgument) {
  writeData(threeCountries);
  // The vector's only element is the invocation name, which is therefore the last argument as
  // well, and it turns the switch on. 18 is the length of "in main, country: ".
  EXPECT_EQ(runToolAs(dir_, {"DEBUG"}).out.substr(0, 18), "in main, country: ");
  // Exec'd with an empty argument vector, the program starts on Linux with one argument, the
  // empty invocation name, which leaves the switch off.
  EXPECT_EQ(runToolAs(dir_, {}).out, threeCountriesReport);
}

TEST_F(Tool, ShowsTheOnlyRecordInTheDiagnosticLine) {
  writeData("Alpha 10 4\n");
  // The density is 10 / 4 = 2.5, printed here without the two fixed decimals of the table. The
  // heading follows the count directly, as no line end separates them.
  const std::string start =
      "in main, country: Alpha, pop: 10, area: 4, density:  2.5, count:  1List of Countries\n";
  EXPECT_EQ(run({"DEBUG"}).out.substr(0, start.size()), start);
}

TEST_F(Tool, SaysOnlyThatAMissingFileCouldNotBeOpened) {
  // DEBUG must make no difference: no diagnostic line is written when the file was not opened,
  // unlike when it opens and then fails to be read.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"DEBUG"}}) {
    const Outcome result = run(args);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "File could not be opened.\n"
              "density-report: lab1data1.txt: No such file or directory\n");
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(Tool, NamesAFileOfANearNameWhenTheDataFileIsMissing) {
  // These two lines come first in each case; the hint about another file is added to them and does
  // not replace them.
  const std::string missing =
      "File could not be opened.\ndensity-report: lab1data1.txt: No such file or directory\n";
  // The near names differ in the case of letters or carry a further ending. A compressed file gets
  // a command that unpacks it, since renaming it would leave unreadable data. lab2data1.txt
  // differs in a digit, so it counts as another file and brings no hint.
  const struct {
    const char* file;
    std::string warnings;
  } cases[] = {
      {"Lab1data1.txt", missing + "density-report: lab1data1.txt: not found, but "
                                  "\"Lab1data1.txt\" is in the current directory; fix: mv "
                                  "Lab1data1.txt lab1data1.txt\n"},
      {"lab1data1.TXT", missing + "density-report: lab1data1.txt: not found, but "
                                  "\"lab1data1.TXT\" is in the current directory; fix: mv "
                                  "lab1data1.TXT lab1data1.txt\n"},
      {"lab1data1.txt.txt", missing + "density-report: lab1data1.txt: not found, but "
                                      "\"lab1data1.txt.txt\" is in the current directory; fix: "
                                      "mv lab1data1.txt.txt lab1data1.txt\n"},
      {"lab1data1.txt.gz", missing + "density-report: lab1data1.txt: not found, but "
                                     "\"lab1data1.txt.gz\" is in the current directory; fix: "
                                     "gzip -dk lab1data1.txt.gz\n"},
      {"lab2data1.txt", missing},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / c.file) << "Alpha 1 1\n";
    const Outcome result = run();
    EXPECT_EQ(result.err, c.warnings) << c.file;
    EXPECT_EQ(result.status, 1) << c.file;
    // Removed so that the next case finds only its own file in the directory.
    std::filesystem::remove(dir_ / c.file);
  }
}

TEST_F(Tool, NamesNoDirectoryAsAFileOfANearName) {
  // The directory's name differs only in case, so it would qualify if it were a file. The hint has
  // to pass it over and name the file beside it.
  std::filesystem::create_directory(dir_ / "Lab1data1.txt");
  std::ofstream(dir_ / "lab1data1.txt.txt") << "Alpha 1 1\n";
  const Outcome result = run();
  EXPECT_EQ(result.err,
            "File could not be opened.\ndensity-report: lab1data1.txt: No such file or directory\n"
            "density-report: lab1data1.txt: not found, but \"lab1data1.txt.txt\" is in the "
            "current directory; fix: mv lab1data1.txt.txt lab1data1.txt\n");
}

TEST_F(Tool, GivesANearNameFixThatRunsOneCommandAndShowsNoControlByte) {
  // Each name would split into several words or start a second command if it were pasted unquoted.
  // Plain single quotes are enough for a space or a semicolon. A single quote inside is written as
  // '\'', which closes the quotes, adds an escaped quote and opens them again. Control bytes need
  // the $'...' form, where they appear as \x escapes.
  const struct {
    const char* label;
    std::string file;
    const char* word;  // the name as the fix writes it
  } cases[] = {
      {"a space", "Lab1data1.txt copy", "'Lab1data1.txt copy'"},
      {"a second command", "lab1data1.x;touch HACKED", "'lab1data1.x;touch HACKED'"},
      {"a single quote and a substitution", "lab1data1.it's$(touch HACKED)",
       "'lab1data1.it'\\''s$(touch HACKED)'"},
      {"an escape sequence", "lab1data1.\x1b]0;PWNED\a\x1b[2J;touch HACKED",
       "$'lab1data1.\\x1b]0;PWNED\\x07\\x1b[2J;touch HACKED'"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / c.file) << "Alpha 1 1\n";
    const Outcome result = run();
    // The command is what follows the last "; fix: ", a mark of 7 bytes, up to the line end that
    // closes the message.
    const std::string fix = result.err.substr(result.err.rfind("; fix: ") + 7);
    // The label is shown on failure rather than the name, which may hold control bytes.
    EXPECT_EQ(fix, "mv " + std::string(c.word) + " lab1data1.txt\n") << c.label;
    EXPECT_EQ(result.err.find_first_of("\x1b\a"), std::string::npos) << c.label;
    // The fix is run for real, as a user who copies it would. bash is named because $'...' is not
    // understood by every sh.
    std::ofstream(dir_ / "fix.sh") << fix;
    const std::string command = "cd '" + dir_.string() + "' && bash ./fix.sh";
    EXPECT_EQ(std::system(command.c_str()), 0) << c.label;
    // The data must have arrived under the right name, which shows that the quoted word stood for
    // exactly the original file.
    EXPECT_EQ(readFile(dir_ / "lab1data1.txt"), "Alpha 1 1\n") << c.label;
    // The embedded commands would create this file in the directory the script runs in, so its
    // absence shows that none of them ran.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "HACKED")) << c.label;
    // The next case needs the data file to be missing again, or no hint would be given.
    std::filesystem::remove(dir_ / "lab1data1.txt");
  }
}

TEST_F(Tool, EndsTheLookOnEndlessBlankLinesFromAPipe) {
  const std::filesystem::path fifo = dir_ / "lab1data1.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Set before the thread starts, because the writer's last write would otherwise kill the whole
  // test process, and put back only after the thread has been joined.
  const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);  // the writer learns of the end by EPIPE
  // A thread of its own is needed: opening a fifo for writing waits until a reader opens it, and
  // run() does not return until the tool has ended.
  std::thread writer([&fifo] {
    const int out = open(fifo.c_str(), O_WRONLY);
    const std::string start = "Alpha 1 2\nBad Land 1 2\n";
    const std::string blanks(4096, '\n');
    bool writing = out >= 0 && write(out, start.data(), start.size()) > 0;
    // Has no end of its own: it stops when the tool closes the fifo and a write fails. A tool that
    // read on for ever would make the test hang.
    while (writing) {
      writing = write(out, blanks.data(), blanks.size()) > 0;
    }
    close(out);
  });
  const Outcome result = run();
  writer.join();
  std::signal(SIGPIPE, oldHandler);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("density-report: lab1data1.txt:1048574: the rest of the file was not "
                            "looked at; the look after a stop ends after 1048576 bytes\n"),
            std::string::npos);
}

TEST_F(Tool, EndsOnAnEndlessDataFile) {
  // The device yields NUL bytes without end, and a NUL is not whitespace, so the first word never
  // finishes and no end of file comes. Only a limit on the length of a word can stop this run.
  std::filesystem::create_symlink("/dev/zero", dir_ / "lab1data1.txt");
  const Outcome result = run();
  EXPECT_EQ(result.status, 2);
  const std::string start = "density-report: lab1data1.txt:1: word \"\\x00\\x00";
  // Only the beginning is compared, as the message goes on with a long quotation; the part after
  // it is searched for separately.
  EXPECT_EQ(result.err.substr(0, start.size()), start);
  EXPECT_NE(result.err.find("\"... goes on past 1048576 bytes without a space or a line end, as "
                            "no record does; reading stopped after 0 records;"),
            std::string::npos);
}

TEST_F(Tool, SaysWhyAnUnreadableOrDanglingDataFileCouldNotBeOpened) {
  // The link itself exists but its target does not, so opening it fails with the same reason as
  // for a missing file.
  std::filesystem::create_symlink("gone.txt", dir_ / "lab1data1.txt");
  EXPECT_EQ(run().err,
            "File could not be opened.\ndensity-report: lab1data1.txt: No such file or "
            "directory\n");
  // The link has to go first: writing through it would create gone.txt instead of a data file of
  // its own.
  std::filesystem::remove(dir_ / "lab1data1.txt");
  // Permission bits do not stop root, so the second half cannot be shown there. The checks above
  // have already been made by then.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads a file of mode 000";
  }
  writeData("Alpha 1 1\n");
  // The fixture can still remove the file, since that depends on the directory's permissions and
  // not on the file's.
  std::filesystem::permissions(dir_ / "lab1data1.txt", std::filesystem::perms::none);
  EXPECT_EQ(run().err,
            "File could not be opened.\ndensity-report: lab1data1.txt: Permission "
            "denied\n");
}

TEST_F(Tool, FailsWhenTheDataFileIsADirectory) {
  // On Linux a directory can be opened for reading and only the read fails. This therefore reaches
  // the read error, which puts its message on standard output and the reason on standard error.
  fs::create_directory(dir_ / "lab1data1.txt");
  const Outcome plain = run();
  EXPECT_EQ(plain.out, "Error: Failed to read file.\n");
  EXPECT_EQ(plain.err, "density-report: lab1data1.txt: read error: Is a directory\n");
  EXPECT_EQ(plain.status, 1);
  // The file was opened, so the diagnostic line does appear, with an empty name and zeros because
  // no record was read.
  EXPECT_EQ(run({"DEBUG"}).out,
            "in main, country: , pop: 0, area: 0, density:  0, count:  0"
            "Error: Failed to read file.\n");
}

TEST_F(Tool, WarnsOfDroppedDataAndExitsTwo) {
  const std::string many = [] {
    std::string text;
    for (int i = 0; i < 251; ++i) {
      text += "C" + std::to_string(i) + " 1 1\n";
    }
    return text;
  }();
  // Reading goes on at the byte after the digits, so one bad number often brings two warnings. In
  // "Bravo 1O 3" the population is read as 1 and the area is then looked for at "O", where reading
  // stops. Alpha is the one record read, and Charlie the one line reported as not read. In "Monaco
  // 36000 2.02" the area is read as 2, and ".02" is what remains.
  const struct {
    const char* label;
    std::string data;
    // The whole of standard error, so a warning too many, one missing or a changed order fails the
    // case. Both shortened names are 31 bytes long: 26 capitals and "abcde", and the UTF-8 one,
    // where the letter after "Cura" takes two bytes. That literal is split because the "a" that
    // follows would otherwise be read as part of the hex escape.
    const char* warnings;
  } cases[] = {
      {"a letter O for a zero", "Alpha 10 2\nBravo 1O 3\nCharlie 1 1\n",
       "density-report: lab1data1.txt:2: population \"1O\" is not a whole number; "
       "read as 1; fix: write it in digits 0-9 alone\n"
       "density-report: lab1data1.txt:2: area \"O\" is not a number; reading stopped "
       "after 1 record; fix: write it in digits 0-9, or remove the line\n"
       "density-report: lab1data1.txt: 1 more line looks like a record and was "
       "not read\n"},
      // Numbers glued to more text, said so on their own line.
      {"a decimal point", "Monaco 36000 2.02\nNigeria 223800000 923768\n",
       "density-report: lab1data1.txt:1: area \"2.02\" is not a whole number; read "
       "as 2; fix: write it in digits 0-9 alone\n"
       "density-report: lab1data1.txt:1: word \".02\" is the rest of the number "
       "before it; reading stopped after 1 record; fix: write that number in digits "
       "0-9 alone\n"
       "density-report: lab1data1.txt: 1 more line looks like a record and was "
       "not read\n"},
      {"a thousands separator", "Germany 84480000 357,588\n",
       "density-report: lab1data1.txt:1: area \"357,588\" groups its digits with "
       "a thousands separator; read as 357; fix: mv lab1data1.txt data.txt && "
       "density-report-import "
       "data.txt > lab1data1.txt\n"
       "density-report: lab1data1.txt:1: word \",588\" is the rest of the number "
       "before it; reading stopped after 1 record; fix: write that number in digits "
       "0-9 alone\n"},
      {"a unit, lone CR line ends", "Alpha 1 1\rJapan 124500000 377975km2\r",
       "density-report: lab1data1.txt:2: area \"377975km2\" is not a whole number; "
       "read as 377975; fix: write it in digits 0-9 alone\n"
       "density-report: lab1data1.txt:2: word \"km2\" is the rest of the number "
       "before it; reading stopped after 2 records; fix: write that number in digits "
       "0-9 alone\n"},
      {"a decimal area below 1, CR LF", "Alpha 1 1\r\nVatican_City 800 0.49\r\n",
       "density-report: lab1data1.txt:2: area \"0.49\" is not a whole number; read "
       "as 0; fix: write it in digits 0-9 alone\n"
       "density-report: lab1data1.txt:2: area 0 with a population of 800; this "
       "record's density is shown as 0.00, and its population counts in the total "
       "density without an area; fix: write the real area\n"
       "density-report: lab1data1.txt:2: word \".49\" is the rest of the number "
       "before it; reading stopped after 2 records; fix: write that number in digits "
       "0-9 alone\n"},
      // Fields out of step.
      {"fields out of step", "Germany 84 480 000 357 588\n",
       "density-report: lab1data1.txt:1: name \"000\" is a number; a record before "
       "it seems to have more or fewer than three fields; fix: give each line a "
       "name, a population and an area\n"
       "density-report: lab1data1.txt:1: name \"000\" is a number on the line of "
       "the record before it; the line's numbers seem written in groups of digits "
       "split by spaces, and are read as records; fix: mv lab1data1.txt data.txt "
       "&& density-report-import data.txt > lab1data1.txt\n"},
      // A shortened name is shown as a person reads it.
      {"a long UTF-8 name",
       "Cura\xc3\xa7"
       "ao_Bonaire_Sint_Eustatius_and_Saba 150000 444\n",
       "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
       "to \"Cura\xc3\xa7"
       "ao_Bonaire_Sint_Eustatius\"; fix: write the name in fewer bytes\n"},
      {"a missing area", "Alpha 10 2\nBravo 30\n",
       "density-report: lab1data1.txt:2: line ends after the population of \"Bravo\", "
       "and the area is missing; reading stopped after 1 record; fix: add the area "
       "at the end of the line\n"},
      {"more than 250 records", many,
       "density-report: lab1data1.txt:251: more than 250 records; those from this "
       "line on were not read; fix: keep at most 250 records in the file\n"},
      {"a long ASCII name", "Alpha 10 2\nABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh 1 1\n",
       "density-report: lab1data1.txt:2: name longer than 31 bytes; shown shortened "
       "to \"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde\"; fix: write the name in fewer bytes\n"},
  };
  for (const auto& c : cases) {
    // PrintToString escapes the data, so that CRs and other unprintable bytes can be seen in a
    // failure message.
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.data);
    writeData(c.data);
    const Outcome result = run();
    EXPECT_EQ(result.err, c.warnings) << row;
    EXPECT_EQ(result.status, 2) << row;
    // The report is still written when reading stopped early: its first line, 18 bytes with the
    // line end, and its last figure are looked for.
    EXPECT_EQ(result.out.substr(0, 18), "List of Countries\n") << row;
    EXPECT_NE(result.out.find("Total Density: "), std::string::npos) << row;
  }
}

TEST_F(Tool, WritesWarningsAfterTheReport) {
  // The area of the fourth record is read as 2 and ".5" is left over, which gives two warnings and
  // stops the reading after 4 records.
  writeData(std::string(threeCountries) + "Delta 1 2.5\n");
  Options terminal;
  // Both streams go to one open file, so their order in `out` is the order in which the tool wrote
  // them.
  terminal.errToOut = true;
  const Outcome result = run({"DEBUG"}, terminal);
  // Only the tail of the output: the last words of the first warning and then the whole of the
  // second. Starting in the middle of a line shows that nothing stands between the two.
  const std::string warnings =
      "rite it in digits 0-9 alone\n"
      "density-report: lab1data1.txt:4: word \".5\" is the rest of the number "
      "before it; reading stopped after 4 records; fix: write that number in digits "
      "0-9 alone\n";
  // Has to end the test on failure, since the subtraction below is unsigned and would wrap around.
  ASSERT_GT(result.out.size(), warnings.size());
  EXPECT_EQ(result.out.substr(result.out.size() - warnings.size()), warnings);
  // The first warning also has to come after the last figure, not just the tail checked above.
  EXPECT_LT(result.out.find("Total Density: "), result.out.find("density-report: "));
  EXPECT_EQ(result.status, 2);
}

TEST_F(Tool, SkipsAByteOrderMarkAtTheStart) {
  // The three bytes are the UTF-8 form of the mark. If they were kept, they would become part of
  // the first name, and Bravo's row would differ.
  writeData(std::string("\xEF\xBB\xBF") + threeCountries);
  const Outcome result = run();
  EXPECT_EQ(result.out, threeCountriesReport);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

TEST_F(Tool, FailsWhenTheReportCannotBeWritten) {
  Options full;
  // Each write to this device fails as on a full disk. Because the file is named in the options,
  // runIn neither reads it back nor removes it.
  full.output = "/dev/full";
  const std::string error = "density-report: write error: No space left on device\n";
  writeData(threeCountries);
  // With DEBUG the tool writes the diagnostic line ahead of the report, and that must not change
  // how the failure is told.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"DEBUG"}}) {
    const Outcome result = run(args, full);
    EXPECT_EQ(result.err, error);
    EXPECT_EQ(result.status, 1);
  }
  // Any other error is given with its reason, too.
  Options reset;
  // Here the write fails for another reason, so the text after "write error: " is seen to come
  // from the error itself and not from a fixed message.
  reset.resetPeer = true;
  const Outcome dropped = run({}, reset);
  EXPECT_EQ(dropped.err, "density-report: write error: Connection reset by peer\n");
  EXPECT_EQ(dropped.status, 1);
  // Nor is the message of a failed read lost unseen.
  fs::remove(dir_ / "lab1data1.txt");
  // A directory in place of the file makes the read fail, and that message goes to the same full
  // device. Both errors have to appear, the read error first.
  fs::create_directory(dir_ / "lab1data1.txt");
  const Outcome failed = run({}, full);
  EXPECT_EQ(failed.err, "density-report: lab1data1.txt: read error: Is a directory\n" + error);
  EXPECT_EQ(failed.status, 1);
}

// 250 records of two warnings each, and one more at the end: every name is 39 control bytes,
// shortened and quoted escaped, and every area is glued to the next record's name.
std::string warningEveryRecord() {
  // 39 bytes are more than the 31 that a name keeps, so each one is shortened.
  const std::string name(39, '\x01');
  std::string text = name;
  for (int i = 0; i < 250; ++i) {
    // Each round adds 4 + 39 = 43 bytes, so the text has 39 + 250 * 43 = 10789 bytes. The area's 6
    // touches the next name, which makes it a number with text glued to it.
    text += " 5 6" + name;
  }
  return text;
}

TEST_F(Tool, EndsWithAMessageWhenMemoryRunsOut) {
  if (const char* const why = whyNoMemoryLimit(); why != nullptr) {
    GTEST_SKIP() << why;
  }
  // From too little memory to load the program at all to enough for the whole run: in between,
  // the run either writes exactly what it writes without a limit, or nothing but one line on
  // standard error, with exit status 1.
  for (const std::string& data : {std::string(threeCountries), warningEveryRecord()}) {
    writeData(data);
    const Outcome unlimited = run();
    // Status 1 is what the loop takes as running out of memory, so a normal run must not end with
    // it.
    ASSERT_NE(unlimited.status, 1);
    int failures = 0;
    // Goes from 1 MiB to 32 MiB in steps of 32 KiB, which is 993 limits for each text.
    for (long limit = 1024; limit <= 32 * 1024; limit += 32) {
      Options small;
      small.addressSpaceKiB = limit;
      const Outcome result = run({}, small);
      // Status 127 means that the program did not start. A death by signal is ambiguous, so the
      // loader is run alone under the same limit: if that fails too, the crash came before the
      // program. If it succeeds, the signal was the program's own and the checks below fail. The
      // second run is made only after a signal.
      if (result.status == 127 || (result.status > 128 && run({}, loaderOnly(small)).status != 0)) {
        continue;  // the program could not be loaded
      }
      const std::string where = std::to_string(limit) + " KiB, " + data.substr(0, 5);
      if (result.status == 1) {
        ++failures;
        // No part of a report may come out before the failure, so that a reader cannot take a cut
        // report for a whole one.
        EXPECT_TRUE(result.out.empty()) << where << ": " << result.out.size() << " bytes out";
        EXPECT_EQ(result.err, "density-report: out of memory\n") << where;
        continue;
      }
      // Compared whole, but only their sizes shown: the outputs are long.
      EXPECT_EQ(result.status, unlimited.status) << where;
      // EXPECT_TRUE on a comparison keeps GoogleTest from printing both texts, as EXPECT_EQ would.
      EXPECT_TRUE(result.out == unlimited.out)
          << where << ": " << result.out.size() << " bytes out";
      EXPECT_TRUE(result.err == unlimited.err)
          << where << ": " << result.err.size() << " bytes err";
    }
    // Makes sure that some limit did let the program start and then run short; without that the
    // loop would have shown nothing about the message.
    EXPECT_GT(failures, 0);
  }
}

TEST_F(Tool, EndsWithAMessageWhenTheStackCannotGrow) {
  if (const char* const why = whyNoMemoryLimit(); why != nullptr) {
    GTEST_SKIP() << why;
  }
  // A stack that cannot grow is memory run out too, said as such, never a segmentation fault.
  writeData(threeCountries);
  Options small;
  // The limit is set just before exec, so it holds for the program's stack from its start.
  small.stackKiB = 64;
  const Outcome result = run({}, small);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "density-report: out of memory\n");
}

TEST_F(Tool, EndsQuietlyWhenTheReaderHasGone) {
  writeData(threeCountries);
  Options gone;
  // The reading end is closed before the tool starts, so the first write to standard output
  // already finds no reader.
  gone.closedPipe = true;
  const Outcome killed = run({}, gone);
  EXPECT_EQ(killed.err, "");
  // startChild does not reset SIGPIPE, so the tool inherits the test process's setting. The
  // default action is needed here, which is why the fifo test puts the old handler back.
  EXPECT_EQ(killed.status, 128 + SIGPIPE);  // as for any command in a pipeline
  // The pipe is still closed, but now the write returns EPIPE instead of a signal. The tool has to
  // end by itself, with status 1 and without a message.
  gone.ignoreSigpipe = true;
  const Outcome ignored = run({}, gone);
  EXPECT_EQ(ignored.err, "");
  EXPECT_EQ(ignored.status, 1);
}

TEST_F(Tool, KeepsNulBytesInsideNames) {
  // A NUL byte is no whitespace: it stays in the name field and ends the name as written.
  writeData(std::string("Alpha\0\0x 10 2\n\0Bravo 30 2\n", 26));
  const Outcome result = run();
  EXPECT_EQ(result.err,
            "density-report: lab1data1.txt:1: name \"Alpha\\x00\\x00x\" holds control "
            "or invisible characters; on a terminal each is shown as a question mark; "
            "fix: remove them from the name\n"
            "density-report: lab1data1.txt:2: name \"\\x00Bravo\" holds control or invisible "
            "characters; on a terminal each is shown as a question mark; fix: remove "
            "them from the name\n");
  EXPECT_EQ(result.status, 2);
  // Standard output is a file here, not a terminal, so nothing is masked. Each name is shown up to
  // its first NUL: "Alpha" for the first record and an empty column for the second.
  EXPECT_EQ(result.out.substr(0, result.out.find("Least Dense Country")),
            "List of Countries\n"
            "Name                          Pop.      Area      Density   \n"
            "Alpha                          10         2          5.00      \n"
            "                               30         2          15.00     \n"
            "\n");
}

// Returns a row of the country table: `name` left-aligned in 30 bytes, then each number after a
// space, left-aligned in 10.
std::string tableRow(const std::string& name, const std::string& population,
                     const std::string& area, const std::string& density) {
  const auto field = [](const std::string& text, std::size_t width) {
    // std::min keeps the unsigned subtraction from wrapping. A text longer than its column gets no
    // padding and pushes the rest of the row to the right, as a name of 31 bytes does by one.
    return text + std::string(width - std::min(width, text.size()), ' ');
  };
  return field(name, 30) + " " + field(population, 10) + " " + field(area, 10) + " " +
         field(density, 10) + "\n";
}

// 250 records whose names end in an escape byte, of densities 1 to 250, and their rows.
std::string escapedRecords() {
  std::string text;
  for (int i = 1; i <= 250; ++i) {
    // With an area of 1 the density equals the population, so the expected rows need no division.
    text += "C" + std::to_string(i) + "\x1b " + std::to_string(i) + " 1\n";
  }
  return text;
}
std::string escapedRows() {
  std::string rows;
  for (int i = 1; i <= 250; ++i) {
    // The escape byte takes one byte and so does the "?" that stands for it, so the columns stay
    // where they were.
    rows +=
        tableRow("C" + std::to_string(i) + "?", std::to_string(i), "1", std::to_string(i) + ".00");
  }
  return rows;
}

// One byte short of the longest name that is kept whole, so a case adds one more byte to reach the
// limit. It has to be defined above the table, as objects in one file are initialized in the order
// they are written.
const std::string n30(30, 'N');

const struct TerminalCase {
  const char* label;
  // Some literals below are split after a hex escape, because a digit that followed directly would
  // be read as part of it: "\x9b2" is one escape, not a byte and a "2".
  std::string data;
  std::string rows;  // the table's rows as a terminal is given them
} terminalCases[] = {
    // 8-bit controls (CSI, OSC, ST) and bytes of malformed UTF-8 are masked, one '?' a byte.
    {"C1 bytes",
     "S\x9b"
     "2J\x9d"
     "0;pwn\x9c 5 2\n",
     tableRow("S?2J?0;pwn?", "5", "2", "2.50")},
    {"Latin-1", "Caf\xe9 1 1\n", tableRow("Caf?", "1", "1", "1.00")},
    // Hidden characters are masked; well-formed ones are shown whole, at the name's end too.
    {"no-break space", "North\xc2\xa0Korea 1 1\n", tableRow("North?Korea", "1", "1", "1.00")},
    {"trailing non-ASCII", "Caf\xc3\xa9 1 1\n", tableRow("Caf\xc3\xa9", "1", "1", "1.00")},
    // NULs are masked wherever they stand in the name, at its end too.
    {"trailing NUL", std::string("AB\0 100 10\n", 11), tableRow("AB?", "100", "10", "10.00")},
    {"only NULs, density 0", std::string("\0\0 200 0\n", 10), tableRow("??", "200", "0", "0.00")},
    // A name of 31 bytes, masked in its last byte or not, leaves the next record as it is.
    {"31 bytes", n30 + "N 1 1\nBravo 2 1\n",
     tableRow(n30 + "N", "1", "1", "1.00") + tableRow("Bravo", "2", "1", "2.00")},
    {"control in the 31st byte", n30 + "\x07 1 1\nBravo 2 1\n",
     tableRow(n30 + "?", "1", "1", "1.00") + tableRow("Bravo", "2", "1", "2.00")},
    // Every slot of the list is masked.
    {"250 records", escapedRecords(), escapedRows()},
};

TEST_F(TerminalTool, MasksWhatATerminalWouldObeyOrHideInEveryRecord) {
  // The end of the table's heading, including its line end, so that the rows start right behind
  // it.
  const std::string header = "Density   \n";
  Options terminal;
  terminal.terminal = true;
  for (const TerminalCase& c : terminalCases) {
    writeData(c.data);
    const Outcome result = run({}, terminal);
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.data);
    // Status -1 comes from runIn itself when it could not set up the run; the reason is then in
    // `err`.
    ASSERT_NE(result.status, -1) << result.err;
    const std::size_t start = result.out.find(header) + header.size();
    // Points at the line end of the last row, which the empty line follows. The comparison below
    // takes end + 1 - start bytes so that this line end is included, as it is in the expected
    // rows.
    const std::size_t end = result.out.find("\n\nLeast Dense Country");
    // Stops here when the marks are out of order, before the unsigned subtraction below is made
    // with them.
    ASSERT_LT(start, end) << row << result.out;
    EXPECT_EQ(result.out.substr(start, end + 1 - start), c.rows) << row;
    // Covers the whole output, so names repeated in the sections under the table are checked as
    // well.
    EXPECT_TRUE(isTerminalText(result.out)) << row;
  }
}

TEST_F(Tool, QuotesBinaryGarbageSafely) {
  std::string garbage;
  // A fixed starting value gives the same bytes in each run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (int i = 0; i < 1024 * 1024; ++i) {
    state = state * 1103515245U + 12345U;
    // The top byte is taken because the low bits of such a generator repeat after short cycles.
    // The unsigned arithmetic wraps at 32 bits by definition.
    garbage += static_cast<char>(state >> 24U);
  }
  // Start with records so that the garbage is met while reading, at line 3.
  writeData("Alpha 10 2\nBravo 30 3\nCharlie " + garbage);
  const Outcome result = run();
  EXPECT_EQ(result.status, 2);
  // One line on the garbage's record, then one on the binary data after it, with no control
  // byte and nothing but well-formed UTF-8.
  const std::string start = "density-report: lab1data1.txt:3: population \"";
  EXPECT_EQ(result.err.substr(0, start.size()), start);
  // A megabyte of garbage must not bring a warning for each odd line in it.
  EXPECT_EQ(countLines(result.err, "density-report: "), 2U) << result.err;
  EXPECT_NE(result.err.find(": line holds control bytes, as binary data does; "), std::string::npos)
      << result.err;
  EXPECT_TRUE(isTerminalText(result.err)) << result.err;
  // The records read before the garbage are still reported. The count is 1 because only the
  // table's rows start with the bare name; the sections below write "Name: " first.
  EXPECT_EQ(countLines(result.out, "Alpha "), 1U);
  EXPECT_EQ(countLines(result.out, "Bravo "), 1U);
}

TEST_F(Tool, ReportsTheShippedSampleCleanly) {
  // Runs in the sample's own directory and not in the fixture's. The captured output goes to the
  // temporary directory, so nothing is added there by the test.
  const Outcome result = runTool(SAMPLE_DIR, {});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  // The rest of the report is not fixed here; this one result is enough to show that the records
  // were read and compared.
  EXPECT_NE(result.out.find("Most Dense Country\nName: Singapore\n"), std::string::npos);
}

TEST_F(Tool, ReportsRealNamesCleanly) {
  // 240 names of countries and territories, their words joined by '_', some with commas,
  // apostrophes, hyphens and letters beyond ASCII.
  const Outcome result = runTool(REAL_NAMES_DIR, {});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  // The space after the name is part of the search, so a longer name with the same beginning would
  // not count.
  EXPECT_EQ(countLines(result.out, "Korea,_South "), 1U);
}

// Returns the lines of `text` with their trailing spaces removed.
std::string trimLines(const std::string& text) {
  std::istringstream in(text);
  std::string trimmed;
  for (std::string line; std::getline(in, line);) {
    // For a line that is empty or all spaces the search gives npos, and npos + 1 wraps to 0, which
    // leaves an empty line. "ab  " gives 1 + 1 = 2 bytes, "ab".
    trimmed += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return trimmed;
}

// Returns `text` with the manual page's escaped minus signs written plainly.
std::string unescapeMinus(std::string text) {
  for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    // Removes the backslash only. The minus sign moves to `at`, where the next search starts, so
    // "a\-\-b" becomes "a--b". Each round shortens the text, so the loop ends.
    text.erase(at, 1);
  }
  return text;
}

TEST_F(Tool, ShowsTheManualPageExamplesAsWritten) {
  // The examples' no-fill blocks: a data file and its report, then a data file and its warnings.
  const std::string text = readFile(MAN_PAGE);
  const std::vector<std::string> blocks = exampleBlocks(text);
  // The blocks are used by index up to 3, so the test must stop here if the page has fewer.
  ASSERT_GE(blocks.size(), 4u);
  writeData(blocks[0]);
  const Outcome clean = run();
  // The table pads its last column with spaces, which the page leaves out, so they are removed
  // from the output before comparing.
  EXPECT_EQ(trimLines(clean.out), blocks[1]);
  EXPECT_EQ(clean.status, 0);
  // Replaces the first example's data in the same file.
  writeData(blocks[2]);
  const Outcome warned = run();
  // The page escapes the hyphens in its messages and commands, so they are made plain before
  // comparing with what the tool wrote.
  EXPECT_EQ(warned.err, unescapeMinus(blocks[3]));
  EXPECT_EQ(warned.status, 2);
}

}  // namespace
}  // namespace density_report::test
