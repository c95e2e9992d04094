#pragma once

namespace karvento {

void BrowseInfracciones();
void UpdateInfracci();

} // namespace karvento
