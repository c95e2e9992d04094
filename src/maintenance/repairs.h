#pragma once

namespace karvento {

// The repairs: the list, the repair form with its part lines, and the part-line form.
void BrowseReparaciones();
void UpdateReparaciones();
void UpdatePiezas();

} // namespace karvento
