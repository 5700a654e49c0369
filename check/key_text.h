// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Why a key text that StrToInt refuses is not a number, in words a teacher
// understands, with the fix where there is one.
std::string WhyKeyIsNotANumber(const std::string& key);
