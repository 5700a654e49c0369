// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/fonts.h"

// Sizes the font in pixels, so its height does not follow the screen's DPI.
QFont TimesNewRoman(int pixels) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}
