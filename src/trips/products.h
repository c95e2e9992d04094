#pragma once

namespace karvento {

// The products ("Items") of trip sales and orders: the list (the product selection list of the sale and
// order-line forms) and its form.
void Productos();
void Updateproducto();

} // namespace karvento
