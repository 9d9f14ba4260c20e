// SPDX-License-Identifier: MIT
// The input's encoding, found from its first bytes, and the input given out as UTF-8 block by
// block: passed through when it is UTF-8 already, converted with iconv when it is not.
#ifndef DENSITY_REPORT_IMPORT_ENCODING_H_
#define DENSITY_REPORT_IMPORT_ENCODING_H_

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "source.h"

namespace density_report::importer {

// The encodings the converter reads.
enum class Encoding { utf8, utf16le, utf16be, windows1252 };

// An encoding found, and the length of the byte-order mark that precedes the text.
struct Detected {
  Encoding encoding;
  std::size_t markLength;
};

// Returns the encoding of the input that starts with `start` (all of it when `complete`): a
// byte-order mark decides; without one, a first line with a NUL at every other byte is UTF-16;
// text that is well-formed UTF-8 (but for a character cut by the end of `start`) is UTF-8; any
// other text is taken for Windows-1252, of which Latin-1's printable characters are a part.
Detected detectEncoding(std::string_view start, bool complete);

// Returns the encoding's name, as iconv and the messages know it.
const char* encodingName(Encoding encoding);

// The input, read from a source and given out as UTF-8: UTF-8 passed through as it is, other
// encodings converted with iconv. A byte sequence that is no character of the input's encoding
// becomes U+FFFD, and is counted; of UTF-8, each byte that starts no well-formed character.
class Decoder {
 public:
  explicit Decoder(Source& source) : source_(source) {}
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Reads the first bytes and finds the encoding. Returns false when reading failed, or no
  // converter from the encoding is installed. Throws std::bad_alloc when memory is too short to
  // open the converter.
  bool start();
  Encoding encoding() const { return encoding_; }
  // Sets `block` to the next piece of the input in UTF-8 (the first one holds at least the
  // bytes that the encoding was found from). Returns false, with `block` empty, at the end of
  // the input or when reading failed (see failed()).
  bool next(std::string& block);
  bool failed() const { return failed_; }
  // Returns true when the whole input has been read.
  bool ended() const { return ended_; }
  // Returns the error number of the read that failed.
  int error() const { return source_.error(); }
  // Returns how many byte sequences became U+FFFD, and the output line of the first.
  std::int64_t replaced() const { return replaced_; }
  std::int64_t firstReplacedLine() const { return firstReplacedLine_; }

 private:
  bool fill();
  void convert(std::string& block, bool atEnd);
  // Takes the well-formed UTF-8 at the start of raw_ into `block`, each bad byte replaced.
  void passWellFormed(std::string& block, bool atEnd);
  // Drops the byte sequence at the start of raw_ and appends U+FFFD to `block` in its place.
  void replaceOne(std::string& block);
  // Appends U+FFFD to `block` and counts it.
  void appendReplacement(std::string& block);

  Source& source_;
  Encoding encoding_ = Encoding::utf8;
  iconv_t converter_ = nullptr;
  bool opened_ = false;      // converter_ is open (never for UTF-8)
  std::string raw_;          // bytes read, not yet converted
  bool ended_ = false;       // the source has no more bytes
  bool firstGiven_ = false;  // the bytes that start() read were given out
  bool failed_ = false;
  std::int64_t lines_ = 1;  // the output line that the next byte given out is on
  std::int64_t replaced_ = 0;
  std::int64_t firstReplacedLine_ = 0;
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_ENCODING_H_
