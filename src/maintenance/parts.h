#pragma once

namespace karvento {

// The parts catalogue: the list (also the part lines' selection list) and the part form.
void Refacciones();
void UpdateRefacciones();

} // namespace karvento
