// SPDX-License-Identifier: MIT
// Finding the input's encoding and converting it to UTF-8.
#include "encoding.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "text.h"
#include "utf8.h"

namespace density_report::importer {

namespace {

// Returns true when not even 1 MiB more can be mapped. iconv_open says EINVAL, as for an
// encoding it does not know, when memory is too short to load the encoding's module.
bool memoryIsShort() {
  constexpr std::size_t PROBE = std::size_t{1} << 20;
  void* const probe =
      mmap(nullptr, PROBE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) {  // NOLINT(performance-no-int-to-ptr)
    return true;
  }
  munmap(probe, PROBE);
  return false;
}

// How many bytes are read at a time; the first read's are those the encoding is found from.
constexpr std::size_t BLOCK_SIZE = std::size_t{64} * 1024;
// How many converted bytes iconv writes at a time.
constexpr std::size_t CONVERTED_CHUNK = std::size_t{4} * 1024;
// The first byte that is not ASCII.
constexpr unsigned char FIRST_NON_ASCII = 0x80;
// The first byte of a character of two bytes or more.
constexpr unsigned char FIRST_LEAD_BYTE = 0xC0;

constexpr std::string_view UTF16LE_MARK = "\xFF\xFE";
constexpr std::string_view UTF16BE_MARK = "\xFE\xFF";
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Returns true when `start` is well-formed UTF-8, but for the last character when the text's end
// may have cut it (not `complete`).
bool looksUtf8(std::string_view start, bool complete) {
  if (isWellFormed(start)) {
    return true;
  }
  const std::size_t longestCut = complete ? 0 : 3;
  for (std::size_t cut = 1; cut <= std::min(longestCut, start.size()); ++cut) {
    const auto last = static_cast<unsigned char>(start[start.size() - cut]);
    if (last >= FIRST_LEAD_BYTE && isWellFormed(start.substr(0, start.size() - cut))) {
      return true;
    }
  }
  return false;
}

// Returns how many bytes at the start of `text` are well-formed UTF-8: runs of ASCII are taken
// eight bytes at a time, and only the other characters are decoded.
std::size_t wellFormedLength(std::string_view text) {
  constexpr std::uint64_t HIGH_BITS = 0x8080808080808080U;
  std::size_t at = 0;
  while (at < text.size()) {
    std::uint64_t word = 0;
    while (at + sizeof word <= text.size() &&
           (std::memcpy(&word, text.data() + at, sizeof word), (word & HIGH_BITS) == 0)) {
      at += sizeof word;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < FIRST_NON_ASCII) {
      ++at;
    }
    const Character c = decodeCharacter(text.substr(at));
    if (c.length == 0) {
      break;
    }
    at += c.length;
  }
  return at;
}

// Returns true when `rest`, which starts with no well-formed character, is the start of one
// that more bytes could complete: it is completed with the lowest continuation bytes that each
// lead byte allows.
bool isCutCharacter(std::string_view rest) {
  constexpr std::size_t LONGEST = 4;
  if (rest.size() >= LONGEST) {
    return false;
  }
  for (const char filler : {'\x80', '\x90', '\xA0'}) {
    std::array<char, LONGEST> completed{filler, filler, filler, filler};
    std::copy(rest.begin(), rest.end(), completed.begin());
    std::fill(completed.begin() + static_cast<std::ptrdiff_t>(rest.size()) + 1, completed.end(),
              '\x80');
    const Character c = decodeCharacter(std::string_view(completed.data(), completed.size()));
    if (c.length > rest.size()) {
      return true;
    }
  }
  return false;
}

// Returns how many line ends `text` holds, counted eight bytes at a time.
std::int64_t lineEnds(std::string_view text) {
  constexpr std::uint64_t ONES = 0x0101010101010101U;
  constexpr std::uint64_t LOW_BITS = 0x7F7F7F7F7F7F7F7FU;
  constexpr int TOP_BIT = 7;
  constexpr int HIGHEST_BYTE = 56;
  std::int64_t count = 0;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    const std::uint64_t other = word ^ (ONES * '\n');  // a zero byte for each line end
    const std::uint64_t zeros = ~(((other & LOW_BITS) + LOW_BITS) | other | LOW_BITS);
    // Each top bit moved to its byte's lowest, and the bytes summed into the highest byte.
    count += static_cast<std::int64_t>(((zeros >> TOP_BIT) * ONES) >> HIGHEST_BYTE);
  }
  return count + std::count(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '\n');
}

}  // namespace

Detected detectEncoding(std::string_view start, bool complete) {
  if (startsWith(start, UTF8_BYTE_ORDER_MARK)) {
    return {Encoding::utf8, UTF8_BYTE_ORDER_MARK.size()};
  }
  if (startsWith(start, UTF16LE_MARK)) {
    return {Encoding::utf16le, UTF16LE_MARK.size()};
  }
  if (startsWith(start, UTF16BE_MARK)) {
    return {Encoding::utf16be, UTF16BE_MARK.size()};
  }
  switch (findUtf16(start)) {
    case Utf16::littleEndian:
      return {Encoding::utf16le, 0};
    case Utf16::bigEndian:
      return {Encoding::utf16be, 0};
    case Utf16::none:
      break;
  }
  return {looksUtf8(start, complete) ? Encoding::utf8 : Encoding::windows1252, 0};
}

const char* encodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::utf8:
      return "UTF-8";
    case Encoding::utf16le:
      return "UTF-16LE";
    case Encoding::utf16be:
      return "UTF-16BE";
    case Encoding::windows1252:
      return "WINDOWS-1252";
  }
  return "UTF-8";
}

Decoder::~Decoder() {
  if (opened_) {
    iconv_close(converter_);
  }
}

bool Decoder::fill() {
  const std::size_t kept = raw_.size();
  raw_.resize(kept + BLOCK_SIZE);
  const std::ptrdiff_t got = source_.read(raw_.data() + kept, BLOCK_SIZE);
  raw_.resize(kept + static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0)));
  if (got < 0) {
    failed_ = true;
  }
  ended_ = got <= 0;
  return got >= 0;
}

bool Decoder::start() {
  // A short read is no end: fill the first block, so that the encoding is found from all of it.
  while (!ended_ && raw_.size() < BLOCK_SIZE) {
    if (!fill()) {
      return false;
    }
  }
  const Detected detected = detectEncoding(raw_, ended_);
  encoding_ = detected.encoding;
  raw_.erase(0, detected.markLength);
  if (encoding_ == Encoding::utf8) {
    return true;  // passed through as it is, but for bad bytes
  }
  converter_ = iconv_open("UTF-8", encodingName(encoding_));
  // iconv_open's failure is the descriptor (iconv_t) -1.
  opened_ = converter_ != reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  if (!opened_ && (errno == ENOMEM || memoryIsShort())) {
    throw std::bad_alloc();  // a converter there may be, but no memory to open it
  }
  return opened_;
}

void Decoder::replaceOne(std::string& block) {
  const bool wide = encoding_ == Encoding::utf16le || encoding_ == Encoding::utf16be;
  raw_.erase(0, std::min(raw_.size(), wide ? std::size_t{2} : std::size_t{1}));
  appendReplacement(block);
}

void Decoder::appendReplacement(std::string& block) {
  if (replaced_++ == 0) {
    firstReplacedLine_ = lines_ + lineEnds(block);
  }
  block += REPLACEMENT;
}

void Decoder::passWellFormed(std::string& block, bool atEnd) {
  if (block.empty() && wellFormedLength(raw_) == raw_.size()) {
    block.swap(raw_);  // all of it, without a copy
    raw_.clear();
    return;
  }
  std::string_view rest = raw_;
  while (!rest.empty()) {
    const std::size_t good = wellFormedLength(rest);
    block.append(rest.data(), good);
    rest.remove_prefix(good);
    if (rest.empty() || (!atEnd && isCutCharacter(rest))) {
      break;  // the end, or a character that the next block completes
    }
    rest.remove_prefix(1);  // a bad byte, as the converter would take it
    appendReplacement(block);
  }
  raw_.erase(0, raw_.size() - rest.size());
}

void Decoder::convert(std::string& block, bool atEnd) {
  if (encoding_ == Encoding::utf8) {
    passWellFormed(block, atEnd);
    return;
  }
  std::size_t offset = 0;
  while (offset < raw_.size()) {
    char out[CONVERTED_CHUNK];
    char* in = raw_.data() + offset;
    std::size_t inLeft = raw_.size() - offset;
    char* outNext = out;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(converter_, &in, &inLeft, &outNext, &outLeft);
    const int error = errno;
    block.append(out, static_cast<std::size_t>(outNext - out));
    offset = raw_.size() - inLeft;
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) {
      continue;
    }
    if (error == EINVAL && !atEnd) {
      break;  // a character that the next block completes
    }
    raw_.erase(0, offset);
    offset = 0;
    replaceOne(block);
  }
  raw_.erase(0, offset);
}

bool Decoder::next(std::string& block) {
  block.clear();
  while (block.empty()) {
    if (!firstGiven_) {
      firstGiven_ = true;  // the bytes that start() read come first
    } else if (!ended_) {
      if (!fill()) {
        return false;
      }
    } else {
      return false;
    }
    convert(block, ended_);
  }
  lines_ += lineEnds(block);
  return true;
}

}  // namespace density_report::importer
