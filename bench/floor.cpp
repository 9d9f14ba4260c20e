// SPDX-License-Identifier: MIT
// The floor the tool is measured against on a given file: a dynamic C++ program that writes the
// bytes of the tool's run on both streams, as the tool writes them, and does nothing else.
// Usage: floor OUTPUT ERRORS, two files holding what the tool wrote on standard output and on
// standard error. It reads each with the system's read, the least a program can do to get the
// bytes, writes the first to standard output through std::cout a line at a time with a flush at
// each line end, and the second to standard error through std::cerr at once, then flushed.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

namespace {

// Room for the report of a full list, and for the warnings of a run.
constexpr std::streamsize TEXT_SIZE = 1 << 20;

char text[TEXT_SIZE];

// Returns the number of bytes of the file `name` read into `text`, at most TEXT_SIZE; as many
// as were read before a failure.
std::streamsize readText(const char* name) {
  const int file = open(name, O_RDONLY);
  std::streamsize length = 0;
  for (ssize_t got = 1; file >= 0 && got > 0 && length < TEXT_SIZE; length += got) {
    got = read(file, text + length, static_cast<std::size_t>(TEXT_SIZE - length));
    got = got > 0 ? got : 0;
  }
  if (file >= 0) {
    close(file);
  }
  return length;
}

// Writes `length` bytes of `text` to standard output, each line flushed at its end.
void writeLines(std::streamsize length) {
  const char* start = text;
  const char* const end = text + length;
  for (;;) {
    const void* const newline = std::memchr(start, '\n', static_cast<std::size_t>(end - start));
    const char* const lineEnd = newline != nullptr ? static_cast<const char*>(newline) + 1 : end;
    std::cout.write(start, lineEnd - start).flush();
    if (lineEnd == end) {
      return;
    }
    start = lineEnd;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: floor OUTPUT ERRORS\n";
    return 2;
  }
  std::ios_base::sync_with_stdio(false);
  writeLines(readText(argv[1]));
  const std::streamsize errors = readText(argv[2]);
  std::cerr.write(text, errors).flush();
  return 0;
}
