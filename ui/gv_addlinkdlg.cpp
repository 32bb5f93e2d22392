/*
 * Builds the add-link dialog and wires its buttons. Add appends one line built from the From and
 * To boxes and the Value edit to the memo. Apply hands every memo line to setedges and redraws the
 * network. Nothing reaches the network before Apply, so several links can be collected in the memo
 * and sent together. OK and Cancel only close the dialog and apply nothing themselves.
 */
#include "ui/gv_addlinkdlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "network/gv_smalldlgs.h"
#include "network/utgraph2.h"
#include "network/gv_data.h"
#include "ui/toolwindow.h"

namespace gravlin {

namespace {

// Editable, so a name can be typed instead of picked; nothing in this file fills the list.
QComboBox* namebox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    return box;
}

// autoDefault is off for every button, so none of them becomes the button that Enter in an edit or
// combo presses.
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TAddLinkDlg::TAddLinkDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AddLinkDlg"));
    setWindowTitle(QStringLiteral("Add Link"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ComboBox1 = namebox(this, "ComboBox1");
    ComboBox2 = namebox(this, "ComboBox2");
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    form->addRow(QStringLiteral("From:"), ComboBox1);
    form->addRow(QStringLiteral("To:"), ComboBox2);
    form->addRow(QStringLiteral("Value:"), Edit1);
    column->addLayout(form);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    column->addWidget(Memo1, 1);
    Button1 = button(this, "Button1", "&Add");
    BitBtn1 = button(this, "BitBtn1", "A&pply");
    OKBtn = button(this, "OKBtn", "&OK");
    CancelBtn = button(this, "CancelBtn", "&Cancel");
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {Button1, BitBtn1, OKBtn, CancelBtn}) row->addWidget(b);
    column->addLayout(row);
    resize(scaled(320), scaled(320));

    // Add only writes to the memo. Apply changes the network and is run through guardedcommand.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { guardedcommand([this] { BitBtn1Click(); }); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAddLinkDlg::Button1Click() {
    Memo1->appendPlainText(QString::fromStdString(
        addlinkline(ComboBox1->currentText().toStdString(), ComboBox2->currentText().toStdString(),
                    Edit1->text().toStdString())));
}

void TAddLinkDlg::BitBtn1Click() {
    std::vector<std::string> lines;
    // QString::split keeps empty parts, so blank lines and a trailing newline reach setedges as
    // empty strings; e.g. "a b 1\n" gives "a b 1" and "".
    for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    setedges(lines);
    // One redraw after all lines are added, not one per link.
    graph.draw(true);
}

}  // namespace gravlin
