#pragma once

namespace karvento {

// The company departments: the list (also the department selection list of the vehicle form) and its form.
void BrowseDeptos();
void UpdateDepartamentos();

} // namespace karvento
