/*
 * Shows the program's numbered messages through the message box service and turns the user's
 * answer into a Level result. Each message is found by number in a fixed table, and its
 * placeholders are filled in from MessageArgs. For each thread, the manager keeps the number of
 * the last message shown and a stack of procedure names. Every piece of that state is read and
 * written under lock_, and the lock is released before any box is shown or the termination hook
 * runs.
 */
#include "dictionary/global_errors.h"

#include <cstdlib>

namespace karvento {

namespace {

using L = MessageLevel;

// The numbers are sparse and unordered by level, so find() scans the whole table; the level picks
// the icon, the buttons and the result in show().
const NumberedMessage messages[] = {
    {1, L::Notice, "Error de Retribución",
     "Error: (%ErrorText) al intentar acceder al registro de tabla %File .  Regresando a ventana previa."},
    {2, L::Notice, "Acceso Denegado", "No pudo obtener acceso de escritura en Tabla %File"},
    {4, L::Notice, "Error en Agregar",
     "Un error fue experimentado durante la creación del registro. Error: %ErrorText."},
    {7, L::Notice, "Registro no fue Actualizado",
     "El registro puede haber sido fue modificado por otra estación."},
    {8, L::Notice, "Registro no Actualizado",
     "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora. Use el botón Ditto "
     "or "
     "Ctrl+' para restaurar sus cambios."},
    {9, L::Notice, "Error al traer el Regisro",
     "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora.|Error: "
     "(%ErrorText) "},
    {10, L::Question, "Cambios no seran Realizados!", "¿Desea Ud.cancelar?"},
    {11, L::Question, "Confirmar Borrado", "¿ Está seguro que desea eliminar el registro seleccionado?"},
    {12, L::Fatal, "Error en creación de Tabla", "Error: (%ErrorText) creando %File."},
    {13, L::Notice, "Registro no fue Borrado",
     "Un error (%ErrorText) fue experimentado al borrar del Archivo %File ."},
    {15, L::Notice, "Error Clave Duplicada",
     "Agregar este registro crea una clave duplicada para la clave: %Message"},
    {24, L::Notice, "Transacción Cancelada",
     "Error: (%ErrorText) al intentar enmarcar una transacción sobre tabla %File."},
    {26, L::Fatal, "Error de Acceso", "Archivo (%File) no pudo ser abierto.  Error: %ErrorText."},
    {28, L::Notice, "Registro no fue Actualizado",
     "Un error (%ErrorText) fue experimentado al realizar cambioses to the %File file."},
    {29, L::Fatal, "Clave no fue reconstruida", "Error: (%ErrorText) reparando clave para tabla: %File."},
    {30, L::Notice, "Clave Inválida", "%File : Clave inválida. Clave debe ser reconstruida."},
    {31, L::Notice, "Registro NO leido",
     "Un registro bloqueado por otra terminal fue encontrado al leer de tabla %File ."},
    {35, L::Question, "Error AutoNumeración",
     "Los intentos para numerar automaticamente han fallado. Error: %ErrorText. ¿ Intentar nuevamente?"},
    {36, L::Question, "Error en Borrar Registro",
     "Un error fue experimentado al borrar el registro. ¿Desea intentar borrar nuevamente?"},
    {37, L::Question, "Error al Actualizar",
     "Un error se ha producido al grabar el registro. ¿Desea intentar grabarlo nuevamente?"},
    {38, L::Question, "Guardar Registro", "¿ Desea guardar los cambios?"},
    {42, L::ProgramError, "Error de Uso", "Se ha intentado utilizar la tabla (%File) antes de estar ABIERTA"},
    {43, L::Notice, "Error al Abrir Vista",
     "Error: (%ErrorText) al intentar abrir la vista (VIEW) actual. Filtros y Rangos serán ignorados."},
};

// Resumes the search after the inserted text, so a replacement that contains `from` is not
// replaced again: turning "a|b" into "a\nb" scans on from just past the new line.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
}

} // namespace

// Linear scan over the table; answers nullptr for a number absent from it, such as 3, which
// callers then show as plain "Error 3".
const NumberedMessage* GlobalErrors::find(int number) {
    for (const NumberedMessage& m : messages)
        if (m.number == number) return &m;
    return nullptr;
}

// "|" is replaced last, so a "|" inside any argument also becomes a line break.
std::string GlobalErrors::expand(const char* text, const MessageArgs& args) {
    std::string s = text;
    replaceAll(s, "%ErrorText", args.errorText);
    replaceAll(s, "%File", args.file);
    replaceAll(s, "%Message", args.message);
    replaceAll(s, "%Field", args.field);
    replaceAll(s, "%Key", args.key);
    replaceAll(s, "|", "\n");
    return s;
}

int GlobalErrors::Throw(int number, const MessageArgs& args) {
    return show(number, args, ButtonYes);
}

int GlobalErrors::Retry(int number, int repeats, const MessageArgs& args) {
    // The first asking (repeats == 0) always defaults to Yes. On a later asking with nobody to
    // answer the box, the default becomes No, which show() turns into Level::Cancel.
    const bool giveUp = repeats > 0 && messageBoxes().answersByDefault();
    return show(number, args, giveUp ? ButtonNo : ButtonYes);
}

// Throw and Retry both end here; the only difference between them is the default button used for a
// question.
int GlobalErrors::show(int number, const MessageArgs& args, BoxButton questionDefault) {
    const NumberedMessage* m = find(number);
    {
        std::lock_guard guard(lock_);
        // Recorded before the box is shown, so lastError() already answers this number while the
        // box is up.
        lastError_[currentThreadKey()] = number;
    }
    MessageBoxRequest box;
    box.title = m ? m->title : "Error";
    // An unknown number still shows a box, titled "Error" with text such as "Error 99", and is
    // handled as a Notice.
    box.text = m ? expand(m->text, args) : "Error " + std::to_string(number);
    MessageLevel level = m ? m->level : MessageLevel::Notice;
    switch (level) {
    case MessageLevel::Question: {
        box.icon = BoxIcon::Warning;
        box.buttons = ButtonYes | ButtonNo;
        box.defaultButton = questionDefault;
        // Any answer other than Yes, such as a closed box, counts as Cancel.
        return messageBoxes().show(box) == ButtonYes ? Level::Benign : Level::Cancel;
    }
    case MessageLevel::Notice:
        box.icon = BoxIcon::Information;
        messageBoxes().show(box);
        return Level::Notify;
    case MessageLevel::Fatal:
    case MessageLevel::ProgramError: {
        box.icon = BoxIcon::Information;
        box.text += "  Press OK to end this application";
        messageBoxes().show(box);
        // The hook is copied out under the lock and called after releasing it, so the hook may
        // itself call setTerminationHook or other members without deadlocking.
        TerminationHook hook;
        {
            std::lock_guard guard(lock_);
            hook = terminate_;
        }
        if (hook)
            hook(number);
        else
            std::exit(EXIT_FAILURE);
        // Reached only when a hook returns instead of ending the process; the caller then gets
        // Level::Fatal.
        return Level::Fatal;
    }
    }
    return Level::Notify;
}

// Records lastError like show(), but never terminates the program and returns the button pressed
// instead of a Level.
BoxButton GlobalErrors::Message(int number, unsigned buttons, BoxButton defaultButton,
                                const MessageArgs& args) {
    const NumberedMessage* m = find(number);
    {
        std::lock_guard guard(lock_);
        lastError_[currentThreadKey()] = number;
    }
    MessageBoxRequest box;
    box.title = m ? m->title : "Error";
    box.text = m ? expand(m->text, args) : "Error " + std::to_string(number);
    box.icon = BoxIcon::Warning;
    box.buttons = buttons;
    box.defaultButton = defaultButton;
    return messageBoxes().show(box);
}

void GlobalErrors::SetProcedureName(const std::string& name) {
    std::lock_guard guard(lock_);
    procedures_[currentThreadKey()].push_back(name);
}

// Popping with an empty stack does nothing; the thread's entry is erased once its stack empties,
// so the map keeps no empty stacks.
void GlobalErrors::SetProcedureName() {
    std::lock_guard guard(lock_);
    auto it = procedures_.find(currentThreadKey());
    if (it == procedures_.end() || it->second.empty()) return;
    it->second.pop_back();
    if (it->second.empty()) procedures_.erase(it);
}

std::string GlobalErrors::procedureName() const {
    std::lock_guard guard(lock_);
    auto it = procedures_.find(currentThreadKey());
    // Returns a copy, so the name stays valid after another thread pushes or pops.
    return it == procedures_.end() || it->second.empty() ? std::string() : it->second.back();
}

int GlobalErrors::lastError() const {
    std::lock_guard guard(lock_);
    auto it = lastError_.find(currentThreadKey());
    return it == lastError_.end() ? 0 : it->second;
}

GlobalErrors::TerminationHook GlobalErrors::setTerminationHook(TerminationHook hook) {
    std::lock_guard guard(lock_);
    // Passing an empty hook makes fatal messages call std::exit(EXIT_FAILURE) again.
    std::swap(hook, terminate_);
    return hook;
}

GlobalErrors& globalErrors() {
    // Constructed on the first call; C++ guarantees a single initialisation even when threads race
    // to call it.
    static GlobalErrors instance;
    return instance;
}

} // namespace karvento
