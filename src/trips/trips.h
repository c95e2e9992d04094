#pragma once

namespace karvento {

// The trips with their expense and sale lines: the trip list and the trip form.
void Viajes();
void UpdateViajes();

} // namespace karvento
