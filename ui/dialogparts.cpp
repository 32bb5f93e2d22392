/*
 * Helpers for dialogs that are laid out at design coordinates scaled by 0.8, or with layouts. The
 * file provides a radio group that reports clicks by position, attribute combos that show
 * "Select:" until the user chooses, and a runner that shows thrown errors. It also holds a dialog
 * base that runs FormActivate, a log memo that is cleared once the network has changed, and an
 * adapter that copies a progress object's range and position onto a QProgressBar.
 */
#include "ui/dialogparts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "ui/combofill.h"
#include "ui/formevents.h"

namespace gravlin {

namespace {

constexpr const char* prompttext = "Select:";

}  // namespace

// Rounds to the nearest pixel: 115 gives 92, 25 gives 20 and 22 gives 18.
int scaled(int designpixels) {
    return static_cast<int>(std::lrint(designpixels * 0.8));
}

// ---- Radio group -------------------------------------------------------------------------------

tradiogroup::tradiogroup(const QString& caption, std::initializer_list<const char*> items,
                         int itemindex, int columns, QWidget* parent)
    : QGroupBox(caption, parent) {
    int index = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(QString::fromUtf8(item), this);
        // index is captured by value, so each button emits its own position; for example, the
        // third button emits clicked(2).
        connect(b, &QRadioButton::clicked, this, [this, index] { emit clicked(index); });
        buttons_.push_back(b);
        ++index;
    }
    placecolumns(columns);
    setitemindex(itemindex);
}

void tradiogroup::placecolumns(int columns) {
    const int count = static_cast<int>(buttons_.size());
    // Ceiling division: 5 items in 2 columns give 3 rows, and the buttons fill each column from
    // top to bottom.
    const int rows = (count + columns - 1) / columns;
    // Each column as wide as the design's or as its widest text needs, whichever is more.
    int left = scaled(8);
    // Each pass lays out one column of up to rows buttons, then moves left past that column's
    // width plus a scaled gap of 4.
    for (int first = 0; first < count; first += rows) {
        const int last = std::min(first + rows, count);
        int width = scaled(115);
        for (int i = first; i < last; ++i) width = std::max(width, button(i)->sizeHint().width());
        for (int i = first; i < last; ++i)
            button(i)->setGeometry(left, scaled(20 + (i - first) * 22), width, scaled(20));
        left += width + scaled(5);
    }
}

// This form stacks the buttons in a vertical layout instead of placing them at fixed positions.
tradiogroup::tradiogroup(const QString& caption, const QStringList& items, int itemindex,
                         QWidget* parent)
    : QGroupBox(caption, parent) {
    auto* column = new QVBoxLayout(this);
    for (int index = 0; index < items.size(); ++index) {
        auto* b = new QRadioButton(items[index], this);
        column->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, index] { emit clicked(index); });
        buttons_.push_back(b);
    }
    setitemindex(itemindex);
}

int tradiogroup::itemindex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked()) return static_cast<int>(i);
    }
    // Returns -1 when no button is checked.
    return -1;
}

// An index outside the buttons, such as -1, leaves every button unchecked.
void tradiogroup::setitemindex(int index) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Exclusivity would keep one button checked; unchecking all needs it off for a moment.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(static_cast<int>(i) == index);
        buttons_[i]->setAutoExclusive(true);
    }
}

// ---- Edits and combos --------------------------------------------------------------------------

QLineEdit* labelededit(QWidget* parent, const char* name, const char* caption, const char* text,
                       int left, int top, int width) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(scaled(left), scaled(top), scaled(width), scaled(16));
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(scaled(left), scaled(top + 18), scaled(width), scaled(24));
    label->setBuddy(edit);
    return edit;
}

// Only std::exception is caught; its what() text goes to the error box, and anything else
// propagates.
void guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        errormsg(error.what());
    }
}

QPushButton* designbutton(QWidget* parent, const char* name, const char* caption, int left,
                          int top) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(scaled(left), scaled(top), scaled(75), scaled(25));
    return button;
}

QComboBox* attributecombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    combo->setPlaceholderText(QString::fromLatin1(prompttext));
    return combo;
}

void fillattributes(QComboBox& combo, bool keepchoice) {
    const int old = combo.currentIndex();
    combo.clear();
    for (int32_t a = 0; a < graph.alist.count(); ++a)
        combo.addItem(QString::fromStdString(graph.alist[a]));
    // The choice is kept by position, not by name, and only while that position still exists; an
    // old value of -1 stays -1.
    combo.setCurrentIndex(keepchoice && old < combo.count() ? old : -1);
    showentrieswhole(combo);
}

std::string chosentext(const QComboBox& combo) {
    // With nothing chosen, this returns the prompt text itself, the same "Select:" the combo
    // shows.
    return combo.currentIndex() < 0 ? prompttext : combo.currentText().toStdString();
}

// ---- Dialog base -------------------------------------------------------------------------------

tformdialog::tformdialog(QWidget* parent) : QDialog(parent) {
    new tactivationwatch(this, [this] { FormActivate(); });
}

void tformdialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Activates the dialog each time it is shown, so that it receives activation and focus.
    activateWindow();
}

// Starts at the network version current at construction.
tresultlog::tresultlog(QPlainTextEdit& memo) : memo_(memo), version_(networkversion) {}

// The memo is cleared only if the network changed since the last clear or write, so results for
// the same network accumulate.
void tresultlog::clearifstale() {
    if (version_ != networkversion) memo_.clear();
    version_ = networkversion;
}

void tresultlog::written() {
    version_ = networkversion;
}

tqtprogressbar::tqtprogressbar(QProgressBar* bar) : bar_(bar) {
    // Syncs the bar once at construction with the progress object's current range and position.
    changed();
}

void tqtprogressbar::changed() {
    // The range is set before the value, because QProgressBar ignores a value outside its current
    // range.
    bar_->setRange(min(), max());
    bar_->setValue(position());
}

}  // namespace gravlin
