#pragma once

namespace karvento {

// The fuel loads by number ("Fuel fill").
void BrowseCargasGasolina();
// A fuel load with its amount and performance; a new one takes the vehicle's odometer reading and, when
// saved, gives the vehicle its new one.
void UpdateCargas();

} // namespace karvento
