// Pieces the program's small dialogs are made of: design-pixel scaling, a captioned group of
// radio buttons used by index, a labelled edit, and a dialog base whose FormActivate follows
// the forms' activation rule.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/uprogressbar.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace gravlin {

// Design pixels were laid out at 120 dpi; Qt logical pixels are 0.8 of them.
int scaled(int designpixels);

// A captioned group of radio buttons, one checked, read and set by index (from 0). The
// buttons fill columns top to bottom.
class tradiogroup : public QGroupBox {
    Q_OBJECT

public:
    tradiogroup(const QString& caption, std::initializer_list<const char*> items, int itemindex,
                int columns, QWidget* parent);
    // The same group with its buttons in one column under a layout.
    tradiogroup(const QString& caption, const QStringList& items, int itemindex, QWidget* parent);

    // The checked button's index; -1 when none is.
    int itemindex() const;
    // Checks button index (none for an index outside the buttons).
    void setitemindex(int index);
    QRadioButton* button(int index) const { return buttons_[std::size_t(index)]; }
    int count() const { return static_cast<int>(buttons_.size()); }

signals:
    // The user clicked button index.
    void clicked(int index);

private:
    // The buttons in columns top to bottom, each column as wide as its widest text needs.
    void placecolumns(int columns);

    std::vector<QRadioButton*> buttons_;
};

// A caption above an edit that starts with text, at design position (left, top) and design
// width; the edit is named name.
QLineEdit* labelededit(QWidget* parent, const char* name, const char* caption, const char* text,
                       int left, int top, int width);

// Runs action from a widget's event: what it raises goes to the error box.
void guarded(const std::function<void()>& action);

// A push button of design size 75 x 25 at design position (left, top), named name.
QPushButton* designbutton(QWidget* parent, const char* name, const char* caption, int left,
                          int top);

// A non-editable combo that shows "Select:" until an entry is chosen.
QComboBox* attributecombo(QWidget* parent, const char* name);
// The entries become the network's attribute names, each shown whole (showentrieswhole); the
// choice is kept while it is in range, else the combo shows "Select:" again.
void fillattributes(QComboBox& combo, bool keepchoice);
// The chosen entry's text, or "Select:" when none is chosen.
std::string chosentext(const QComboBox& combo);

// A dialog whose FormActivate runs by the forms' activation rule (ui/formevents): when it is
// shown and when it is activated from another window of the program. It asks for activation
// whenever it is shown.
class tformdialog : public QDialog {
    Q_OBJECT

public:
    explicit tformdialog(QWidget* parent = nullptr);

protected:
    virtual void FormActivate() {}
    void showEvent(QShowEvent* event) override;
};

// The log of a dialog's results and the network they were found on: a log shown again after
// the network has changed (networkversion) starts empty.
class tresultlog {
public:
    explicit tresultlog(QPlainTextEdit& memo);
    // Clears the memo when the network is not the one its results belong to.
    void clearifstale();
    // The memo's results belong to the network as it is now.
    void written();

private:
    QPlainTextEdit& memo_;
    int32_t version_;
};

// A progress bar a long operation steps through tprogressbar; the window bar follows every
// change.
class tqtprogressbar : public tprogressbar {
public:
    explicit tqtprogressbar(QProgressBar* bar);

protected:
    void changed() override;

private:
    QProgressBar* bar_;
};

}  // namespace gravlin
