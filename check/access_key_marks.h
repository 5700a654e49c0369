// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A text of the question file as the window draws it: a single "&" marks
// the next character as an access key and is not drawn, "&&" shows one "&",
// and a "&" at the very end is not drawn either.
std::string WithoutAccessKeyMarks(const std::string& text);

// The text with each single "&" doubled, so that the window draws it as
// written.
std::string WithAccessKeyMarksDoubled(const std::string& text);

// Whether the text has a single "&", which the window does not draw.
bool HasAccessKeyMark(const std::string& text);
