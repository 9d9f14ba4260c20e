// SPDX-License-Identifier: MIT
// Text added to the end of a string through the operations of an output stream that the
// writers of messages use, so that one template writes either onto a stream or onto a string.
#ifndef DENSITY_REPORT_APPENDED_H_
#define DENSITY_REPORT_APPENDED_H_

#include <cstddef>
#include <ios>
#include <string>
#include <string_view>

namespace density_report {

// Appends what is written to `text`.
struct Appended {
  std::string& text;
  Appended& operator<<(std::string_view part) {
    text.append(part);
    return *this;
  }
  Appended& operator<<(char c) {
    text.push_back(c);
    return *this;
  }
  void write(const char* part, std::streamsize length) {
    text.append(part, static_cast<std::size_t>(length));
  }
};

}  // namespace density_report

#endif  // DENSITY_REPORT_APPENDED_H_
