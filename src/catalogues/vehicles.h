#pragma once

namespace karvento {

// The vehicle list with its fuel, repair and service tabs; a selection list of the service, trip, order,
// ticket, log and accident forms.
void BrowseUnidades();
// The plain vehicle selection list of the fuel-load and repair forms.
void SelectUnidades();
void UpdateUnidades();

} // namespace karvento
