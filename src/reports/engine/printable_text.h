#pragma once

#include <QString>
#include <string>

namespace karvento::reports {

// A stored text as the file outputs write it: NUL and the other control characters (but tab and line
// ends) are dropped, since readers choke on them or show them as garbage.
QString printableText(const std::string& utf8);

} // namespace karvento::reports
