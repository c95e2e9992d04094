#pragma once

namespace karvento {

// The gas stations: the list (also the station selection list of the fuel-load form) and its form.
void BrowseEstaciones();
void UpdateEstaciones();

} // namespace karvento
