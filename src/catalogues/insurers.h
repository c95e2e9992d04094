#pragma once

namespace karvento {

// The insurance companies: the list (also the insurers' selection list of other forms) and its form.
void BrowseAseguradoras();
void UpdateAseguradoras();

} // namespace karvento
