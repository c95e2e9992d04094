#pragma once

#include <cstdint>

namespace karvento {

// What a procedure is called for (the thread's GlobalRequest) and what it answers (GlobalResponse),
// both in the running thread's session.
enum RequestCode : std::uint8_t {
    NoRequest = 0,
    InsertRecord = 1,
    ChangeRecord = 2,
    DeleteRecord = 3,
    SelectRecord = 4,
    ProcessRecord = 5, // a list's print control: print the highlighted record
    ViewRecord = 6,
};

enum ResponseCode : std::uint8_t {
    NoResponse = 0,
    RequestCompleted = 1,
    RequestCancelled = 2,
};

} // namespace karvento
