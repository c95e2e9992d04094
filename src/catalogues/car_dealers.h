#pragma once

namespace karvento {

// The car dealers: the list (also the dealer selection list of the vehicle form) and the form with the
// dealer's contacts, edited in place.
void AgenciasAutom();
void UpdateAgenciasAutom();

} // namespace karvento
