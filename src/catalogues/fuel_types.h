#pragma once

namespace karvento {

// The fuel types' names, edited in place in their list.
void BrowseGasolina();

} // namespace karvento
