// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/question_file.h"

#include <QString>
#include <QStringDecoder>

#include <string>

// No window is wide enough to show more of a line than this many bytes (at
// least 5,000 letters); a longer one is cut here, and the control cuts it
// again at its edge, so that a huge line in a question file costs no more
// than a long one. The attempt keeps no more of a line than that.
inline constexpr std::size_t kMostBytesShownOfALine = kLineStartKept;

// Bytes from a question file, shown as the UTF-8 they should be: a byte that
// is not part of valid UTF-8 shows as a replacement mark. Cut to the longest
// text shown, where a character that the cut splits is left out.
inline QString FromBytes(const std::string& bytes) {
    if (bytes.size() < kMostBytesShownOfALine)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Stateful, so that a character cut at the end is kept back, not shown.
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(kMostBytesShownOfALine)));
}
