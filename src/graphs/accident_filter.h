#pragma once

namespace karvento::graphs {

// "Vehicles to graph": up to ten vehicles chosen for the accident-damage chart, which it starts.
void FiltroGraficoUnidades();

} // namespace karvento::graphs
