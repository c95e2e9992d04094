#pragma once

namespace karvento::graphs {

// Twelve monthly bars of an amount for a year typed in.
void GraficoConsumoGralCombus();
void GraficoReparacionesGral();
void GraficoInfraccionesAnual();
void GraficoSiniestrosAnual();
void GraficoReparacionesUnidad();

// The accident damage of the vehicles chosen in FiltroGraficoUnidades, as a pie for a year typed in.
void GraficoSiniestrosUnidad();

} // namespace karvento::graphs
