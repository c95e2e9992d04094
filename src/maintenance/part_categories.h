#pragma once

namespace karvento {

// The part categories: the list (also the part lines' selection list) and the category form.
void ElijaCategoria();
void UpdateCategoriaRefaccion();

} // namespace karvento
