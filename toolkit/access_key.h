// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The text as drawn: a single "&", which marks the next character as an
// access key, left out; "&&" as one "&".
QString WithoutAccessKeyMarks(const QString& text);
