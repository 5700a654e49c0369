// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>

// How another thread follows a check and stops it: the check counts the
// lines it has read, and stops soon after stop is set, with what it found
// so far and a score it calls unknown.
struct CheckControl {
    std::atomic<bool> stop{false};
    std::atomic<int64_t> linesRead{0};
};

// What the check throws inside itself when it is stopped; CheckFile catches
// it.
struct CheckStopped {};

// Throws CheckStopped when control asks to stop.
inline void StopIfAsked(const CheckControl* control) {
    if (control != nullptr && control->stop.load(std::memory_order_relaxed))
        throw CheckStopped{};
}
