// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Why the question file of that name cannot be read as the program reads it,
// in Ukrainian: not found, a folder, not a regular file, no permission; empty
// when it opens.
std::string WhyFileDoesNotOpen(const std::string& name);

// The system's error number of a failed read, in Ukrainian.
std::string WhyFileIsNotRead(int error);
