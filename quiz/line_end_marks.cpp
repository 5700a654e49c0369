// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/line_end_marks.h"

#include "quiz/question_file.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

using namespace question_file_bytes;

bool isLineEnd(char byte) {
    return byte == kLineFeed || byte == kCarriageReturn || byte == kEndOfFile;
}

// Marks from byte from up to count and leaves earlier words alone. When from equals count on a
// word boundary, nothing is written.
void markLineEndsBytewise(const char* bytes, std::size_t from, std::size_t count, uint64_t* marks) {
    for (std::size_t word = from / kMarksPerWord; word * kMarksPerWord < count; ++word) {
        uint64_t bits = 0;
        const std::size_t last = std::min(count, (word + 1) * kMarksPerWord);
        for (std::size_t i = std::max(from, word * kMarksPerWord); i < last; ++i)
            bits |= uint64_t{isLineEnd(bytes[i])} << (i % kMarksPerWord);
        // A word that begins before from keeps its earlier marks: with from 70, word 1 gains bits
        // from 6 up and retains bits 0 to 5. Other words are overwritten, so marks needs no
        // clearing beforehand.
        marks[word] = from > word * kMarksPerWord ? marks[word] | bits : bits;
    }
}

#if defined(__x86_64__) || defined(__i386__)
void markLineEndsSse2(const char* bytes, std::size_t count, uint64_t* marks) {
    const __m128i lineFeed = _mm_set1_epi8(kLineFeed);
    const __m128i carriageReturn = _mm_set1_epi8(kCarriageReturn);
    const __m128i endOfFile = _mm_set1_epi8(kEndOfFile);
    // Only full groups of 64 bytes are loaded, so no load reads past count: of 200 bytes the loop
    // takes 192, and the last 8 are marked bytewise in word 3.
    const std::size_t whole = count / kMarksPerWord * kMarksPerWord;
    for (std::size_t at = 0; at < whole; at += kMarksPerWord) {
        uint64_t bits = 0;
        for (std::size_t part = 0; part < kMarksPerWord; part += 16) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + part));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, lineFeed),
                                                           _mm_cmpeq_epi8(chunk, carriageReturn)),
                                              _mm_cmpeq_epi8(chunk, endOfFile));
            // Bit k of the mask stands for byte k of the chunk, so part 48 fills bits 48 to 63.
            // The mask is widened first, since a 32-bit value cannot be shifted that far.
            bits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(hits))} << part;
        }
        marks[at / kMarksPerWord] = bits;
    }
    markLineEndsBytewise(bytes, whole, count, marks);
}

// The line ends among 32 bytes, one bit each.
__attribute__((target("avx2"))) inline uint64_t lineEndsOf32(const char* bytes) {
    const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i hits = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(kLineFeed)),
                        _mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(kCarriageReturn))),
        _mm256_cmpeq_epi8(chunk, _mm256_set1_epi8(kEndOfFile)));
    // A line end in byte 31 makes the mask a negative int; uint32_t keeps its sign from spreading
    // into bits 32 to 63, which belong to the next 32 bytes.
    return uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(hits))};
}

// Holds AVX2 instructions whatever the build targets, so it may be called only after the processor
// check in AvailableLineEndMarkers.
__attribute__((target("avx2"))) void markLineEndsAvx2(const char* bytes, std::size_t count,
                                                      uint64_t* marks) {
    const std::size_t whole = count / kMarksPerWord * kMarksPerWord;
    for (std::size_t at = 0; at < whole; at += kMarksPerWord)
        marks[at / kMarksPerWord] = lineEndsOf32(bytes + at) | lineEndsOf32(bytes + at + 32) << 32;
    markLineEndsBytewise(bytes, whole, count, marks);
}

#endif

void markLineEndsPortable(const char* bytes, std::size_t count, uint64_t* marks) {
    markLineEndsBytewise(bytes, 0, count, marks);
}

} // namespace

std::vector<NamedLineEndMarker> AvailableLineEndMarkers() {
    std::vector<NamedLineEndMarker> markers{{"portable", markLineEndsPortable}};
#if defined(__x86_64__) || defined(__i386__)
    markers.push_back({"SSE2", markLineEndsSse2});
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        markers.push_back({"AVX2", markLineEndsAvx2});
#endif
    return markers;
}

const NamedLineEndMarker& FastestLineEndMarker() {
    // Copied, since the list is a temporary and a reference into it would dangle.
    static const NamedLineEndMarker fastest = AvailableLineEndMarkers().back();
    return fastest;
}

void MarkLineEnds(const char* bytes, std::size_t count, uint64_t* marks) {
    static const LineEndMarker fastest = FastestLineEndMarker().marker;
    fastest(bytes, count, marks);
}
