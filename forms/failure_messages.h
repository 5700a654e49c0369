// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <optional>
#include <string_view>

// The whole message of a failure of the quiz engine, byte 0 included, where
// what() would stop at the first byte 0; nothing for any other failure. The
// program gives it to Application->SetFailureMessageReader where it is put
// together, so that every error dialog shows the engine's messages whole.
std::optional<std::string_view> EngineFailureMessage(const std::exception& failure);
