#pragma once

namespace karvento {

// The categories under which trip expenses are booked: the list (the category selection list of the
// expense form) and its form.
void ElegirCatGasto();
void UpdateCatGastos();

} // namespace karvento
