#pragma once

namespace karvento {

// The scheduled services: the schedule list, its form, and the list of the services that fall due.
void Servicios();
void UpdateServicios();
void Pendientes();

} // namespace karvento
