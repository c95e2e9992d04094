#pragma once

#include <string>

namespace karvento {

// The names of the procedures running on the calling thread, innermost last: the context of messages.
void pushProcedureName(const std::string& name);
void popProcedureName();
std::string currentProcedureName();

} // namespace karvento
