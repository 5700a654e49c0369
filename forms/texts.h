// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/question_file.h"

#include <QString>

#include <string>

// Bytes from a question file, shown as the UTF-8 they should be: a byte that
// is not part of valid UTF-8 shows as a replacement mark. Only what shows of
// a line (ShownPart) becomes text, so that a huge line costs no more than a
// long one and every screen shows the same of it: the control cuts it again
// at its edge.
inline QString FromBytes(const std::string& bytes) {
    const std::string_view shown = ShownPart(bytes);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}
