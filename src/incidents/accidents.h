#pragma once

namespace karvento {

void BrowseSiniestros();
void UpdateSiniestr();

} // namespace karvento
