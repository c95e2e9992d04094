#pragma once

#include "runtime/logical_thread.h"

#include <cstdint>

namespace karvento {

// What a procedure is called for (GlobalRequest) and what it answers (GlobalResponse).
enum RequestCode : std::uint8_t {
    NoRequest = 0,
    InsertRecord = 1,
    ChangeRecord = 2,
    DeleteRecord = 3,
    SelectRecord = 4,
    ViewRecord = 6,
};

enum ResponseCode : std::uint8_t {
    NoResponse = 0,
    RequestCompleted = 1,
    RequestCancelled = 2,
};

// The calling logical thread's GlobalRequest and GlobalResponse (both 0 when a thread starts).
std::uint8_t& globalRequest();
std::uint8_t& globalResponse();

// The per-thread state the window layer needs until the data dictionary's session holds it.
struct WindowThreadState : ThreadState {
    std::uint8_t GlobalRequest = 0;
    std::uint8_t GlobalResponse = 0;
};

// Makes every logical thread own a WindowThreadState. Called once at start-up (and by tests).
void installWindowThreadStates();

} // namespace karvento
