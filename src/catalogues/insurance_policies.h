#pragma once

namespace karvento {

// The vehicles' insurance policies with the days since each expired, read-only.
void Polizas();

} // namespace karvento
