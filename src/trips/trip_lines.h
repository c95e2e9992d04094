#pragma once

namespace karvento {

// The lines of the trip in the thread's trip buffer: the expense form and the sale form.
void UpGastosViaja();
void UpEntregas();

} // namespace karvento
