#pragma once

namespace karvento {

// The drivers: the list (also the driver selection list of other forms) and the form with the driver's
// insurance and photo.
void BrowseChoferes();
void UpdateChoferes();

} // namespace karvento
