#pragma once

namespace karvento {

void BrowseBitacora();
void UpdateBitacora();

} // namespace karvento
