#pragma once

namespace karvento {

void UpdateImagenSin();

} // namespace karvento
