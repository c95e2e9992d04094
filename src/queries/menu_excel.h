#pragma once

namespace karvento::queries {

// "Export to Excel": a child window of the frame with a button per export; each press opens that export's
// window on a thread of its own, and the menu stays open until "&Cancel".
void MenuExcel();

} // namespace karvento::queries
