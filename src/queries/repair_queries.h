#pragma once

namespace karvento::queries {

// The read-only queries over the repairs: by date (with each repair's parts), by workshop and by vehicle
// (with the total of the repairs listed).
void ConsultaReparacionesFecha();
void ConsultaReparacionesTalleres();
void ConsultaReparaciones();

} // namespace karvento::queries
