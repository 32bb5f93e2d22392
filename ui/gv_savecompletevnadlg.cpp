/*
 * Builds the complete VNA save dialog: two radio groups, a name edit with a browse button, and
 * OK/Cancel. The constructor presets the content choice from the relation count and fills in the
 * offered name. OK leads to done, which normalises the name, asks before replacing, and calls
 * savevna with the two checked button ids. A failed save is reported, and the dialog still closes.
 */
#include "ui/gv_savecompletevnadlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_filedialogs.h"
#include "network/utgraph2.h"
#include "ui/dialogbuttons.h"
#include "ui/filebrowser.h"

namespace gravlin {

namespace {

// Shown as a wrapped label beneath the content choices, describing what each of them saves.
constexpr const char* whattosavetext =
    "Everything saves every node and tie, marking the hidden ones inactive. Active nodes saves "
    "every tie among the nodes shown. Given tie strength is not available yet. Current relation "
    "saves only the nodes and ties shown, with the values of the current relation.";

// Button ids are the item positions 0..count-1, so checkedId gives the index of the chosen item,
// or -1 when none is checked.
QButtonGroup* radiogroup(QWidget* box, const char* const* items, std::size_t count) {
    auto* group = new QButtonGroup(box);
    auto* rows = new QVBoxLayout(box);
    rows->setSpacing(0);
    for (std::size_t i = 0; i < count; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(items[i]), box);
        group->addButton(b, int(i));
        rows->addWidget(b);
    }
    return group;
}

}  // namespace

TSaveCompleteVNAdlg::TSaveCompleteVNAdlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveCompleteVNAdlg"));
    setWindowTitle(QStringLiteral("Save complete VNA file"));
    auto* column = new QVBoxLayout(this);
    auto* whatbox = new QGroupBox(QStringLiteral("What to save:"), this);
    WhatToSave = radiogroup(whatbox, vnasaveitems.data(), vnasaveitems.size());
    column->addWidget(whatbox);
    auto* text = new QLabel(QString::fromLatin1(whattosavetext), this);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* delimbox = new QGroupBox(QStringLiteral("Delimiter"), this);
    Delimiter = radiogroup(delimbox, vnadelimiteritems.data(), vnadelimiteritems.size());
    // Id 1, the second delimiter item, starts checked.
    Delimiter->button(1)->setChecked(true);
    column->addWidget(delimbox);

    auto* namerow = new QHBoxLayout;
    OutputFn = new QLineEdit(this);
    OutputFn->setObjectName(QStringLiteral("OutputFn"));
    BrowseBtn = new QPushButton(QStringLiteral("..."), this);
    BrowseBtn->setFixedWidth(28);
    namerow->addWidget(OutputFn, 1);
    namerow->addWidget(BrowseBtn);
    column->addLayout(namerow);
    column->addWidget(
        new QLabel(QStringLiteral("A \".vna\" extension will be added automatically."), this));

    // addokcancel returns the OK button, and accept leads into the overridden done.
    connect(addokcancel(*this, *column), &QPushButton::clicked, this, &QDialog::accept);
    connect(BrowseBtn, &QPushButton::clicked, this, &TSaveCompleteVNAdlg::BrowseBtnClick);
    connect(OutputFn, &QLineEdit::editingFinished, this, &TSaveCompleteVNAdlg::OutputFnExit);
    preset();
}

void TSaveCompleteVNAdlg::preset() {
    // vnasavepreset turns the relation count into the id of the content choice checked first.
    WhatToSave->button(vnasavepreset(graph.nr))->setChecked(true);
    OutputFn->setText(QString::fromStdString(vnaofferedname()));
}

void TSaveCompleteVNAdlg::BrowseBtnClick() {
    tbrowserequest request;
    request.title = "Save As";
    request.filter = "VNA files|*.vna;*.txt";
    // The result is not checked; browseinto writes any choice straight into the edit.
    browseinto(*OutputFn, request, true);
}

void TSaveCompleteVNAdlg::OutputFnExit() {
    // Also runs on Enter or focus loss, so the edit already shows the name vnaoutputname derives
    // before OK is pressed.
    OutputFn->setText(QString::fromStdString(vnaoutputname(OutputFn->text().toStdString())));
}

void TSaveCompleteVNAdlg::done(int result) {
    if (result == QDialog::Accepted) {
        // The name is normalised first so that the replace check and the save both use the final
        // name.
        OutputFnExit();
        // Declining the replacement returns before QDialog::done, leaving the dialog open.
        if (!replaceconfirmed(OutputFn->text().toStdString())) return;
        try {
            savevna(OutputFn->text().toStdString(), WhatToSave->checkedId(),
                    Delimiter->checkedId());
        } catch (const std::exception& e) {
            // The error is shown and execution continues, so the dialog closes as accepted even
            // after a failed save.
            errormsg(e.what());
        }
    }
    QDialog::done(result);
}

}  // namespace gravlin
