// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// The last part of a path: the name of the file.
std::string FileNameOf(const std::string& path);

// When the file's name is a slip for the name of a variant's file (a
// hidden second ".txt", capitals, the word in Ukrainian: "variant1.txt.txt",
// "Variant1.txt", "варіант1.txt"), the name the program looks for; nothing
// for that name itself and for any other name.
struct MeantName {
    std::string name;
    bool hiddenExtension = false; // ".txt" twice: Windows hides the last one
};
std::optional<MeantName> VariantFileNameMeant(const std::string& path);

// The variants' files that the folder lacks (none, or not as a regular
// file), in the order of the variants: a test from that folder cannot be
// taken on those variants.
std::vector<std::string> MissingVariantFiles(const std::string& folder);
