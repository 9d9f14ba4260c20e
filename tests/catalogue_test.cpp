// SPDX-License-Identifier: MIT
// Tests of the catalogue of warnings: every kind described in the manual page, and file names
// written as words for the shell.
#include "catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace density_report {
namespace {

// Returns the words of a request's arguments, each in its quotes or not.
std::vector<std::string> argumentsOf(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) {
        words.push_back(word);
      }
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) {
    words.push_back(word);
  }
  return words;
}

// Returns `text` with the escapes the manual page uses written as the characters they stand for.
std::string unescaped(std::string text) {
  static const std::pair<std::string_view, std::string_view> escapes[] = {
      {"\\(dq", "\""}, {"\\(aq", "'"}, {"\\(lq", "\""}, {"\\(rq", "\""},
      {"\\-", "-"},    {"\\e", "\\"},  {"\\c", ""},     {"\\&", ""},
      {"\\fI", ""},    {"\\fP", ""},   {"\\fB", ""},    {"\\fR", ""},
  };
  for (const auto& [escape, character] : escapes) {
    for (std::size_t at = text.find(escape); at != std::string::npos;
         at = text.find(escape, at + character.size())) {
      text.replace(at, escape.size(), character);
    }
  }
  return text;
}

// Returns the DIAGNOSTICS section of the manual page's source as plain text: font requests
// joined as a reader sees them, one line each.
std::string diagnosticsText() {
  std::ifstream page(MAN_PAGE_SOURCE);
  std::string line;
  std::string text;
  bool inSection = false;
  while (std::getline(page, line)) {
    if (line.rfind(".SH ", 0) == 0) {
      inSection = line == ".SH DIAGNOSTICS";
    } else if (inSection && (line.rfind(".B ", 0) == 0 || line.rfind(".I ", 0) == 0)) {
      const std::vector<std::string> words = argumentsOf(line.substr(3));
      for (std::size_t i = 0; i < words.size(); ++i) {
        text += (i > 0 ? " " : "") + words[i];
      }
    } else if (inSection && line.size() > 3 && line[0] == '.' &&
               std::string_view("BIR").find(line[1]) != std::string_view::npos &&
               std::string_view("BIR").find(line[2]) != std::string_view::npos) {
      for (const std::string& word : argumentsOf(line.substr(4))) {
        text += word;
      }
    } else if (inSection && line[0] != '.') {
      text += line;
    }
    text += inSection ? "\n" : "";
  }
  return unescaped(text);
}

// Returns the parts of an entry's text between its marks.
std::vector<std::string> wordingOf(std::string_view text) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t mark = text.find('%');
    if (mark > 0) {
      parts.emplace_back(text.substr(0, mark));
    }
    if (mark == std::string_view::npos) {
      break;
    }
    std::size_t length = text[mark + 1] == '[' ? text.find(']', mark) + 2 - mark : 2;
    if (length == 2 && mark + 2 < text.size() && text[mark + 2] >= '0' && text[mark + 2] <= '9') {
      length = 3;
    }
    text.remove_prefix(mark + length);
  }
  return parts;
}

TEST(Catalogue, DescribesEveryKindInTheManualPage) {
  const std::string manual = diagnosticsText();
  ASSERT_NE(manual.find("Warnings go to standard error"), std::string::npos) << MAN_PAGE_SOURCE;
  for (int kind = 0; kind < WARNING_KINDS; ++kind) {
    const Entry& entry = entryOf(static_cast<WarningKind>(kind));
    for (const std::string& part : wordingOf(entry.text)) {
      EXPECT_NE(manual.find(part), std::string::npos)
          << "kind " << kind << ": " << ::testing::PrintToString(part) << " of " << entry.text;
    }
  }
}

struct ShellCase {
  const char* label;
  std::string name;
  const char* word;
};

const ShellCase shellCases[] = {
    // Plain names as they are.
    {"plain", "Lab1data1.txt", "Lab1data1.txt"},
    {"every plain sign", "lab1data1.txt_2,+:@%=-", "lab1data1.txt_2,+:@%=-"},
    // What a shell would split, expand or obey, in single quotes.
    {"space", "Lab1data1.txt copy", "'Lab1data1.txt copy'"},
    {"a second command", "lab1data1.x;touch HACKED", "'lab1data1.x;touch HACKED'"},
    {"a single quote", "lab1data1.it's", "'lab1data1.it'\\''s'"},
    {"expansions", "lab1data1.$(id)`id`*?~", "'lab1data1.$(id)`id`*?~'"},
    {"a leading dash", "-lab1data1.txt", "'-lab1data1.txt'"},
    {"UTF-8", "lab1data1.\xc3\xa7", "'lab1data1.\xc3\xa7'"},
    // What a terminal would obey or hide, escaped in $'...'.
    {"an escape sequence", "lab1data1.\x1b]0;PWNED\a\x1b[2J",
     "$'lab1data1.\\x1b]0;PWNED\\x07\\x1b[2J'"},
    {"a line feed", "lab1data1.\ntxt", "$'lab1data1.\\x0atxt'"},
    {"quote and backslash beside a control", "lab1data1.'\\\x01", "$'lab1data1.\\'\\\\\\x01'"},
    {"malformed UTF-8", "lab1data1.\xff", "$'lab1data1.\\xff'"},
    {"a hidden character", "lab1data1.\xe2\x80\xae", "$'lab1data1.\\xe2\\x80\\xae'"},
};

TEST(Catalogue, WritesFileNamesAsShellWordsATerminalShowsAsTheyAre) {
  for (const ShellCase& c : shellCases) {
    std::ostringstream out;
    writeShellWord(out, c.name);
    EXPECT_EQ(out.str(), c.word) << c.label << ": " << ::testing::PrintToString(c.name);
  }
}

}  // namespace
}  // namespace density_report
