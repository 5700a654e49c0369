// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/finding.h"

#include <string>

// The one catalogue of the checker's words: the sentence of a finding, in
// Ukrainian, from its kind and fields (what the slip does to the pupil, and
// its fix). Nothing reads these sentences back.
std::string MessageOf(const Finding& finding);
