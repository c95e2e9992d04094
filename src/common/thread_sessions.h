#pragma once

#include <string>

namespace karvento {

// Makes every logical thread own a Session (record buffers, managers, request and response) and makes it
// the current session whenever its thread runs. Called once at start-up, and by tests with their folder.
void installThreadSessions(const std::string& dataDirectory = "");

} // namespace karvento
