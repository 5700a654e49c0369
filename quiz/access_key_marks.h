// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The one rule of the "&" in a text of the question file, as the window draws
// it: a single "&" marks the next character as an access key and is not
// drawn, "&&" shows one "&", and a "&" at the very end is not drawn either.
// (The windows themselves leave this to Qt, which draws by the same rule.)
namespace access_key_marks {

// The text as the window draws it.
std::string Drawn(const std::string& text);

// The text with each single "&" doubled, so that the window draws it as
// written.
std::string Doubled(const std::string& text);

// Whether the text has a single "&", which the window does not draw.
bool Any(const std::string& text);

} // namespace access_key_marks
