// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Marks the line ends (LF, CR, byte 26) among count bytes as bits: bit i % 64
// of marks[i / 64] is set exactly where bytes[i] is a line end, and every
// other bit of the words written is cleared.
using LineEndMarker = void (*)(const char* bytes, std::size_t count, uint64_t* marks);

struct NamedLineEndMarker {
    const char* name;
    LineEndMarker marker;
};

// The ways this processor has to mark line ends: a byte at a time first,
// the fastest last.
std::vector<NamedLineEndMarker> AvailableLineEndMarkers();

// The fastest of them, the last of that list, chosen once.
const NamedLineEndMarker& FastestLineEndMarker();

// Marks line ends with the fastest marker.
void MarkLineEnds(const char* bytes, std::size_t count, uint64_t* marks);
