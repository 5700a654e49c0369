// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/access_key.h"

QString WithoutAccessKeyMarks(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    // "A&&&B" gives "A&B": the increment skips a pair's second mark, so the third stands alone and
    // is dropped, as is one at the end.
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != QLatin1Char('&'))
            shown += text[at];
        else if (at + 1 < text.size() && text[at + 1] == QLatin1Char('&'))
            shown += text[++at];
    }
    return shown;
}
