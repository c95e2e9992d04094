#pragma once

#include <string>

namespace karvento::reports::testing {

// Compares `actual` with the reference file tests/reports/golden/<name>. With KARVENTO_UPDATE_GOLDEN set
// in the environment the reference is rewritten instead (review the diff before committing it).
void expectGolden(const std::string& name, const std::string& actual);

} // namespace karvento::reports::testing
