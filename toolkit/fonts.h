// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// "Times New Roman" at a character height of pixels, normal weight, upright;
// where the family is missing, the nearest serif font (on Debian its metric
// twin Liberation Serif, which has Cyrillic).
QFont TimesNewRoman(int pixels);
