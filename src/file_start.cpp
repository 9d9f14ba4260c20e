// SPDX-License-Identifier: MIT
// What the first bytes of the data file tell.
#include "file_start.h"

#include <algorithm>
#include <cstring>

namespace density_report {

namespace {

// The formats told by the first bytes of a file.
struct Signature {
  std::string_view start;
  WarningKind format;  // the warning that names the format
};

constexpr Signature SIGNATURES[] = {
    {"PK\x03\x04", WarningKind::zipFile},
    {"\x1f\x8b", WarningKind::gzipFile},
    {"%PDF", WarningKind::pdfFile},
    {"\xd0\xcf\x11\xe0", WarningKind::officeFile},
    {"{\\rtf", WarningKind::rtfFile},
    {"<", WarningKind::htmlFile},
    {"[", WarningKind::jsonFile},
    {"{", WarningKind::jsonFile},
    {"BZh", WarningKind::bzip2File},  // then the block size, a digit 1 to 9
    {"\xfd"
     "7zXZ",
     WarningKind::xzFile},
    {"\x28\xb5\x2f\xfd", WarningKind::zstdFile},
    {"7z\xbc\xaf\x27\x1c", WarningKind::sevenZipFile},
};

// Returns true when `bytes` begin as `signature` does.
bool startsAs(std::string_view bytes, const Signature& signature) {
  if (bytes.substr(0, signature.start.size()) != signature.start) {
    return false;
  }
  if (signature.format == WarningKind::bzip2File) {
    return bytes.size() > signature.start.size() && bytes[signature.start.size()] >= '1' &&
           bytes[signature.start.size()] <= '9';
  }
  return true;
}

}  // namespace

std::string headOf(Cursor& cursor) {
  std::string head(cursor.ahead + cursor.aheadAt,
                   static_cast<std::size_t>(cursor.aheadEnd - cursor.aheadAt));
  Cursor buffered = cursor;  // the same position, past the bytes held ahead
  buffered.aheadAt = buffered.aheadEnd;
  head += peekBuffered(buffered);
  return head;
}

FileStart startOf(std::string_view head) {
  FileStart start{};
  start.length = static_cast<int>(std::min(head.size(), std::size_t{FILE_START_SIZE}));
  std::memcpy(start.bytes, head.data(), static_cast<std::size_t>(start.length));
  return start;
}

std::string_view textOf(const FileStart& start) {
  return {start.bytes, static_cast<std::size_t>(start.length)};
}

// Returns the format that the file's first bytes show, when they show one.
bool findFormat(const FileStart& start, WarningKind& format) {
  std::string_view bytes = textOf(start);
  bytes.remove_prefix(std::min(bytes.find_first_not_of(" \t\r\n"), bytes.size()));
  for (const Signature& signature : SIGNATURES) {
    if (startsAs(bytes, signature)) {
      format = signature.format;
      return true;
    }
  }
  return false;
}

}  // namespace density_report
