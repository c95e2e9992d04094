#pragma once

namespace karvento {

void BrowseMotivosInf();
void UpdateMotivos();

} // namespace karvento
