#pragma once

namespace karvento {

// The creditors that trip expenses are owed to: the list (the creditor selection list of the expense form)
// and its form.
void Acreedores();
void UpdateAcreedores();

} // namespace karvento
