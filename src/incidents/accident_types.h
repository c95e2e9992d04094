#pragma once

namespace karvento {

void BrowseTiposSin();
void UpdateTipSin();

} // namespace karvento
