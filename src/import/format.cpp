// SPDX-License-Identifier: MIT
// The input's format, from its first bytes.
#include "format.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text.h"
#include "utf8.h"

namespace density_report::importer {

namespace {

// Tells the input's format from its opening bytes and lets those bytes be read again.
// PeekedSource::start() fills a sample once, and detectFormat() judges such a run of bytes.
// PeekedSource::read() gives the sample back first and then goes on with the wrapped source, so a
// reader still gets the input from its first byte.
constexpr std::string_view ZIP_MAGIC = "PK\x03\x04";
constexpr std::string_view EMPTY_ZIP_MAGIC = "PK\x05\x06";
constexpr std::string_view COMPOUND_MAGIC = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Returns true when `text` holds `tag` (in lower case), in any case.
bool holdsTag(std::string_view text, std::string_view tag) {
  // Only the characters of `text` are folded, so a tag with a capital in it would never match.
  const auto found =
      std::search(text.begin(), text.end(), tag.begin(), tag.end(),
                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return found != text.end();
}

}  // namespace

Format detectFormat(std::string_view start) {
  if (startsWith(start, ZIP_MAGIC) || startsWith(start, EMPTY_ZIP_MAGIC)) {
    return Format::zip;
  }
  if (startsWith(start, COMPOUND_MAGIC)) {
    return Format::compound;
  }
  if (startsWith(start, UTF8_BYTE_ORDER_MARK)) {
    start.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  }
  const std::size_t first = start.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return Format::text;
  }
  const char c = start[first];
  if (c == '[' || c == '{') {
    return Format::json;
  }
  static constexpr std::array<std::string_view, 3> HTML_TAGS = {"<html", "<table",
                                                                "<!doctype html"};
  // The '<' must come first, but the tag may stand anywhere in `start`, so a page that opens with
  // a comment is still HTML.
  const bool html =
      c == '<' && std::any_of(HTML_TAGS.begin(), HTML_TAGS.end(),
                              [start](std::string_view tag) { return holdsTag(start, tag); });
  return html ? Format::html : Format::text;
}

std::string_view PeekedSource::start() {
  if (!started_) {
    started_ = true;
    start_.resize(FORMAT_SAMPLE_BYTES);
    std::size_t filled = 0;
    // One read may bring fewer bytes than asked for, so it goes on until the sample is full, the
    // input ends or a read fails.
    while (filled < start_.size()) {
      const std::ptrdiff_t got = source_.read(start_.data() + filled, start_.size() - filled);
      if (got <= 0) {
        failed_ = got < 0;
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
    start_.resize(filled);
  }
  return failed_ ? std::string_view() : std::string_view(start_);
}

std::ptrdiff_t PeekedSource::read(char* buffer, std::size_t size) {
  static_cast<void>(start());
  if (failed_) {
    return -1;
  }
  // One call never mixes sample and source: with 4096 bytes sampled, a first read of 65536 returns
  // 4096, and the next one reads the source.
  if (given_ < start_.size()) {
    const std::size_t taken = std::min(size, start_.size() - given_);
    std::copy_n(start_.data() + given_, taken, buffer);
    given_ += taken;
    return static_cast<std::ptrdiff_t>(taken);
  }
  return source_.read(buffer, size);
}

}  // namespace density_report::importer
