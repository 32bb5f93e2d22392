// The OK and Cancel row at the foot of the small dialogs.
#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

namespace gravlin {

// Adds a right-aligned row of "OK" (object name "OKBtn", the default button) and "Cancel"
// (which rejects) to column; returns OK for the caller to connect.
QPushButton* addokcancel(QDialog& dialog, QBoxLayout& column);

}  // namespace gravlin
