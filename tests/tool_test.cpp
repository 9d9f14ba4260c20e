// Runs the density-report executable as a user does, in a fixture directory of its own, and
// checks exactly what it writes and the status it exits with.
//
// TOOL_WRAPPER, when set in the environment, is a command line put in front of the tool (a memory
// checker, say); the checker's own error status must differ from the tool's 0, 1 and 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;  // the exit status, or 128 + the signal that ended the process
  std::string out;
  std::string err;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> wrapper() {
  std::vector<std::string> words;
  const char* text = std::getenv("TOOL_WRAPPER");
  std::istringstream in(text != nullptr ? text : "");
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// Runs `program` with the argument vector `argv` (its first element the invocation name, as the
// program sees it), in `dir`, with `env` added to the environment and standard input empty.
Outcome runIn(const fs::path& dir, const std::string& program, const std::vector<std::string>& argv,
              const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const fs::path out = fs::temp_directory_path() / ("tool-out-" + std::to_string(getpid()));
  const fs::path err = fs::temp_directory_path() / ("tool-err-" + std::to_string(getpid()));
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
      args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    for (const auto& [name, value] : env) {
      setenv(name.c_str(), value.c_str(), 1);
    }
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
        chdir(dir.c_str()) != 0) {
      _exit(126);
    }
    execve(program.c_str(), args.data(), environ);
    _exit(127);
  }
  int wait = 0;
  waitpid(pid, &wait, 0);
  Outcome outcome{WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait), readFile(out),
                  readFile(err)};
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

// Runs the tool in `dir` with the arguments `args`, behind TOOL_WRAPPER if one is set.
Outcome runTool(const fs::path& dir, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& env = {}) {
  std::vector<std::string> argv = wrapper();
  argv.emplace_back(TOOL_PATH);
  argv.insert(argv.end(), args.begin(), args.end());
  return runIn(dir, argv.front(), argv, env);
}

// A fresh directory for each test, removed afterwards.
class Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "density-report-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void writeData(const std::string& text) const {
    std::ofstream(dir_ / "lab1data1.txt", std::ios::binary) << text;
  }
  Outcome run(const std::vector<std::string>& args = {},
              const std::vector<std::pair<std::string, std::string>>& env = {}) const {
    return runTool(dir_, args, env);
  }

  fs::path dir_;
};

const char* const threeCountries = "Bravo 100 10\nAlpha 200 20\nCharlie 30 1\n";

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
  const Outcome result = run({}, {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(result.out, threeCountriesReport);
  EXPECT_EQ(result.status, 0);
}

TEST_F(Tool, ReportsAnEmptyFile) {
  writeData(" \n");
  const Outcome result = run();
  EXPECT_EQ(result.out,
            "List of Countries\n"
            "Name                          Pop.      Area      Density   \n"
            "\n"
            "Least Dense Country\nNo country has a positive density.\n\n"
            "Most Dense Country\nNo country has a positive density.\n\n"
            "Median Density Value: -nan\n\n"
            "Density Average: -nan\n\n"
            "Total Density: -nan\n\n");
  EXPECT_EQ(result.status, 0);
}

TEST_F(Tool, TurnsOnTheDiagnosticLineOnlyForALastArgumentDEBUG) {
  writeData(threeCountries);
  const std::string line = "in main, country: Charlie, pop: 30, area: 1, density:  30, count:  3";
  const struct {
    std::vector<std::string> args;
    bool debug;
  } cases[] = {
      {{"DEBUG"}, true},  {{"x", "DEBUG"}, true},  {{}, false},         {{"debug"}, false},
      {{"Debug"}, false}, {{"DEBUG", "x"}, false}, {{"DEBUG "}, false}, {{"-DEBUG"}, false},
  };
  for (const auto& c : cases) {
    const Outcome result = run(c.args);
    const std::string args = ::testing::PrintToString(c.args);
    EXPECT_EQ(result.out, (c.debug ? line : "") + threeCountriesReport) << "arguments: " << args;
    EXPECT_EQ(result.status, 0) << "arguments: " << args;
  }
}

TEST_F(Tool, ComparesTheInvocationNameWhenThereIsNoArgument) {
  writeData(threeCountries);
  EXPECT_EQ(runIn(dir_, TOOL_PATH, {"DEBUG"}).out.substr(0, 18), "in main, country: ");
  // An empty argument vector leaves the switch off.
  EXPECT_EQ(runIn(dir_, TOOL_PATH, {}).out, threeCountriesReport);
}

TEST_F(Tool, SaysOnlyThatAMissingFileCouldNotBeOpened) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"DEBUG"}}) {
    const Outcome result = run(args);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "File could not be opened.\n");
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(Tool, FailsWhenTheDataFileIsADirectory) {
  fs::create_directory(dir_ / "lab1data1.txt");
  const Outcome plain = run();
  EXPECT_EQ(plain.out, "Error: Failed to read file.\n");
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(plain.status, 1);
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
  const struct {
    std::string data;
    const char* warnings;
  } cases[] = {
      {"Alpha 10 2\nBravo 1O 3\nCharlie 1 1\n",
       "density-report: lab1data1.txt:2: area \"O\" is not a whole number in the 32-bit range; "
       "reading stopped after 1 record\n"},
      {"Alpha 10 2\nBravo 30\n",
       "density-report: lab1data1.txt:2: input ends before the area of \"Bravo\"; "
       "reading stopped after 1 record\n"},
      {many,
       "density-report: lab1data1.txt:251: more than 250 records; "
       "the rest of the file was not read\n"},
      {"Alpha 10 2\nABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh 1 1\n",
       "density-report: lab1data1.txt:2: name longer than 31 bytes shortened to "
       "\"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde\"\n"},
  };
  for (const auto& c : cases) {
    writeData(c.data);
    const Outcome result = run();
    EXPECT_EQ(result.err, c.warnings);
    EXPECT_EQ(result.status, 2) << c.warnings;
    EXPECT_EQ(result.out.substr(0, 18), "List of Countries\n") << c.warnings;
    EXPECT_NE(result.out.find("Total Density: "), std::string::npos) << c.warnings;
  }
}

TEST_F(Tool, ReportsTheShippedSampleCleanly) {
  const Outcome result = runTool(SAMPLE_DIR, {});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("Most Dense Country\nName: Singapore\n"), std::string::npos);
}

}  // namespace
