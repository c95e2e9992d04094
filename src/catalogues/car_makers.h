#pragma once

namespace karvento {

// The car makers' names, edited in place in their list.
void BrowseFabricantes();

} // namespace karvento
