#pragma once

namespace karvento {

// Customers' orders: the list with the highlighted order's product lines and its printout, the order form
// with its lines, and the order-line form.
void Pedidos();
void UpdatePedidos();
void UpDatosPedido();

} // namespace karvento
