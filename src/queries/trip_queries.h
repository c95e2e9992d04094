#pragma once

namespace karvento::queries {

// The read-only queries over the trips: by vehicle and by driver within the date range (with the totals
// of their expenses and sales), and by destination and by origin.
void ConsultaViajesUnidad();
void ConsultaViajesChofer();
void ConsultaViajesDestino();
void ConsultaViajesOrigen();

} // namespace karvento::queries
