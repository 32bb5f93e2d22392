// Controls the analysis dialogs share: check lists of measures, combo boxes of attribute or
// measure names that show a prompt while nothing is chosen, the direction and infinity groups,
// and the progress bar the analyses step.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>

#include "lib/uprogressbar.h"
#include "ui/dialogparts.h"

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QDialog;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace gravlin {

// A list of checkable items, all unchecked.
QListWidget* makechecklist(QWidget* parent, const char* name, const QStringList& items);
// Checks every item.
void checkall(QListWidget* list);
// Whether item row is checked.
bool ischecked(const QListWidget* list, int row);

// The names of the network's attributes in order ("ID" first), so that an item's index is the
// attribute's position.
QStringList attributenames();

// Replaces combo's items by items with none chosen; prompt shows while nothing is chosen. The
// combo becomes as wide as its longest text.
void refill(QComboBox* combo, const QStringList& items, const QString& prompt = QString());

// A combo box named name, added to form with its caption.
QComboBox* labelledcombo(QWidget* parent, QFormLayout* form, const char* name,
                         const char* caption);
// The "Alpha:" edit ("0.5", with the hint on attenuation), added to form.
QLineEdit* alphaedit(QWidget* parent, QFormLayout* form);
// A progress bar at 0 named "ProgressBar1", added to column.
QProgressBar* progressbar(QWidget* parent, QBoxLayout* column);

// The dialog's OK button (the default one), named name and added to column: it runs work,
// showing in the error box anything work throws, and closes the dialog as accepted, unless
// work refused the entry for a missing choice (errorcode 2), which leaves the dialog open with
// its settings.
QPushButton* addokbutton(QDialog* dialog, QBoxLayout* column, const char* name,
                         std::function<void()> work);

// The centrality dialogs' "Direction" group ("Directed versions", "Undirected versions", the
// second chosen) and their "Infinite distances (for Closeness)" group over the given choices,
// the first chosen; both added to column.
tradiogroup* directiongroup(QWidget* parent, QBoxLayout* column);
tradiogroup* infinitygroup(QWidget* parent, QBoxLayout* column, const QStringList& items);

}  // namespace gravlin
