// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/failure_messages.h"

#include "quiz/failures.h"

std::optional<std::string_view> EngineFailureMessage(const std::exception& failure) {
    if (const auto* engineFailure = dynamic_cast<const Exception*>(&failure))
        return engineFailure->Message();
    return std::nullopt;
}
