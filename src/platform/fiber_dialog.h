#pragma once

class QDialog;

namespace karvento {

// Shows a dialog the way every dialog of the program is shown: non-modal, the calling thread's window
// disabled meanwhile, and only the calling logical thread waiting until the dialog is finished. Answers
// the dialog's result (QDialog::Accepted, Rejected or its done() code). Must be called in a logical thread.
int runDialog(QDialog& dialog);

} // namespace karvento
