// SPDX-License-Identifier: MIT
// Blocks of 16 bytes and the masks that tell their bytes apart, with bit k for byte k, where the
// target has SSE2 (every x86-64 has it). Without it, there is nothing here: each caller keeps a
// loop over single bytes that does the same, which is the path of every other target. Building
// with DENSITY_REPORT_BYTES_ONLY defined takes those loops on any target, so that they are tested
// on x86-64 too.
#ifndef DENSITY_REPORT_BYTE_BLOCKS_H_
#define DENSITY_REPORT_BYTE_BLOCKS_H_

// 1 where the blocks below are there, 0 where the loops over single bytes do their work.
#if defined(__SSE2__) && !defined(DENSITY_REPORT_BYTES_ONLY)
#define DENSITY_REPORT_BLOCKS 1
#else
#define DENSITY_REPORT_BLOCKS 0
#endif

#if DENSITY_REPORT_BLOCKS
#include <emmintrin.h>

#include <climits>
#include <cstddef>

namespace density_report {

using Block = __m128i;
constexpr std::ptrdiff_t BLOCK_BYTES = sizeof(Block);
constexpr unsigned WHOLE_BLOCK = (1U << BLOCK_BYTES) - 1;

// Returns the 16 bytes from `at`, which may be unaligned.
inline Block loadBlock(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const Block*>(at));
}

// Writes the 16 bytes of `block` from `at`, which may be unaligned.
inline void storeBlock(char* at, Block block) {
  _mm_storeu_si128(reinterpret_cast<Block*>(at), block);
}

// Returns the mask of the bytes with their top bit set: for bytes of text, those beyond ASCII.
inline unsigned maskOf(Block bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

// Returns the bytes of `block` equal to `byte`, each all ones, the others zero.
inline Block bytesEqual(Block block, char byte) {
  return _mm_cmpeq_epi8(block, _mm_set1_epi8(byte));
}

// Returns the bytes of `block` from `first` to `first` + `count` - 1: moved to the lowest signed
// values first, since SSE2 compares bytes only as signed values.
inline Block bytesWithin(Block block, char first, int count) {
  const char shift = static_cast<char>(-SCHAR_MIN - first);
  const Block moved = _mm_add_epi8(block, _mm_set1_epi8(shift));
  return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(SCHAR_MIN + count)));
}

// Returns the bytes of `block` that are at most `byte`, compared as unsigned: a subtraction that
// saturates at zero leaves nothing of them.
inline Block bytesAtMost(Block block, char byte) {
  return _mm_cmpeq_epi8(_mm_subs_epu8(block, _mm_set1_epi8(byte)), _mm_setzero_si128());
}

// Returns the mask of the first `count` bytes of a block.
// Requires: 0 <= count <= BLOCK_BYTES.
inline unsigned firstBytes(int count) { return (1U << static_cast<unsigned>(count)) - 1; }

}  // namespace density_report
#endif

#endif  // DENSITY_REPORT_BYTE_BLOCKS_H_
