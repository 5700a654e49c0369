// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

// The files of the two variants, which the program reads from its working
// directory and nowhere else: variant index 0 and 1.
inline constexpr std::array<const char*, 2> kVariantFileNames = {"variant1.txt", "variant2.txt"};
inline constexpr std::size_t kVariantCount = kVariantFileNames.size();
