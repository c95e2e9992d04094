#pragma once

namespace karvento::graphs {

// Pies of an amount per code within the program-wide date range.
void GraficosReparacionTaller();
void GraficosCargasUnidad();
void GraficosCargasEstacion();
void GraficoInfraccionesUnidad();
void GraficoInfraccionesChofer();

// The fuel performance of one vehicle within the date range, as a line.
void GraficosRendimiento();

} // namespace karvento::graphs
