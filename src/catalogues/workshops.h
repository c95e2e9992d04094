#pragma once

namespace karvento {

// The repair workshops: the list (also the workshop selection list of the repair form) and its form.
void BrowseTalleres();
void UpdateTalleres();

} // namespace karvento
