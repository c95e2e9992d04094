#pragma once

namespace karvento {

// The customers of trip sales and orders: the list (the customer selection list of the sale and order
// forms) and its form.
void Clientes();
void UpdateClientes();

} // namespace karvento
