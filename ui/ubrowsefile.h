// The Browse button of the dialogs: an open-file dialog seeded from a file-name edit.
#pragma once

class QFileDialog;
class QLineEdit;

namespace gravlin {

// Seeds dialog's file name with edit's text, starts it in the current folder and, when a file
// is picked, shows it in edit as showfilenameref shows names. True when a file was picked.
bool browsefile(QFileDialog& dialog, QLineEdit& edit);

}  // namespace gravlin
