/*
 * A dialog for choosing a graph attribute and a target file for a Pajek export. Each activation
 * clears the confirmed name, refills the combo from graph.alist and, when the list is not empty,
 * selects the first entry, which copies its name into the file edit. Each edit of the file name
 * passes through withextension and is rewritten when that changes it. save writes the chosen
 * attribute index with savepajekvector, first asking before replacing a file unless the name
 * equals confirmedname.
 */
#include "ui/pajekexportform.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_filedialogs.h"
#include "network/utgraph2.h"
#include "ui/dialogbuttons.h"
#include "ui/formevents.h"

namespace gravlin {

tpajekexportform::tpajekexportform(const QString& title, const std::string& ext, QWidget* parent)
    : QDialog(parent), ext_(ext) {
    setWindowTitle(title);
    new tactivationwatch(this, [this] { FormActivate(); });
    resize(320, 110);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    form->addRow(QStringLiteral("Attribute:"), ComboBox1);
    form->addRow(QStringLiteral("File name:"), Edit1);
    column->addLayout(form);
    okbutton = addokcancel(*this, *column);
    connect(okbutton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ComboBox1, &QComboBox::activated, this, &tpajekexportform::ComboBox1Change);
    connect(Edit1, &QLineEdit::textEdited, this, &tpajekexportform::Edit1Change);
}

void tpajekexportform::FormActivate() {
    confirmedname.clear();
    ComboBox1->clear();
    for (int32_t i = 0; i < graph.alist.count(); ++i)
        ComboBox1->addItem(QString::fromStdString(graph.alist[i]));
    if (ComboBox1->count() > 0) {
        ComboBox1->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the change handler is called directly to
        // fill the edit.
        ComboBox1Change(0);
    }
}

void tpajekexportform::ComboBox1Change(int index) {
    if (index < 0) return;
    Edit1->setText(ComboBox1->itemText(index));
    Edit1Change(Edit1->text());
}

void tpajekexportform::Edit1Change(const QString& text) {
    const std::string name = withextension(text.toStdString(), ext_);
    // An unchanged name is left alone, so the text is not reset and the caret does not jump.
    if (name == text.toStdString()) return;
    // setText moves the caret to the end, so it is saved first: typing "a" into an empty edit
    // gives "a.clu" with the caret still after "a".
    const int caret = Edit1->cursorPosition();
    Edit1->setText(QString::fromStdString(name));
    Edit1->setCursorPosition(caret);
}

bool tpajekexportform::save(int32_t decimals) {
    const std::string fn = Edit1->text().toStdString();
    // The replace question is skipped only for the name a browser already confirmed; declining it
    // returns false with nothing written.
    if (fn != confirmedname && !replaceconfirmed(fn)) return false;
    try {
        savepajekvector(fn, ComboBox1->currentIndex(), decimals);
    } catch (const std::exception& e) {
        errormsg(e.what());
    }
    return true;
}

}  // namespace gravlin
