/*
 * Builds the symmetrize dialog: two method choices and an output name that follows the choice. On
 * OK it passes the method index and name to symmetrizeapply and has the main window's tie selector
 * show only the relation returned. Radio-button clicks and choosemethod both rename through
 * MethodClick. OK runs inside guardedcommand, then closes the dialog.
 */
#include "ui/gv_symmetrizedlg.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "network/gv_smalldlgs.h"
#include "ui/gv_mainform.h"
#include "ui/toolwindow.h"

namespace gravlin {

TSymmetrizeDlg::TSymmetrizeDlg(TMainForm* mainform) : QDialog(mainform), mainform_(mainform) {
    setObjectName(QStringLiteral("SymmetrizeDlg"));
    setWindowTitle(QStringLiteral("Symmetrize"));
    auto* column = new QVBoxLayout(this);
    Method = new QGroupBox(QStringLiteral("Method of Symmetrizing"), this);
    Method->setObjectName(QStringLiteral("Method"));
    auto* items = new QVBoxLayout(Method);
    MinimumItem = new QRadioButton(QStringLiteral("Minimum (intersection)"), Method);
    MaximumItem = new QRadioButton(QStringLiteral("Maximum (union)"), Method);
    // Maximum starts checked to match vname's starting text "MaxSym".
    MaximumItem->setChecked(true);
    items->addWidget(MinimumItem);
    items->addWidget(MaximumItem);
    column->addWidget(Method);
    auto* output = new QGroupBox(QStringLiteral("Output Relation"), this);
    auto* outputrow = new QVBoxLayout(output);
    vname = new QLineEdit(QStringLiteral("MaxSym"), output);
    vname->setObjectName(QStringLiteral("vname"));
    outputrow->addWidget(vname);
    column->addWidget(output);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    column->addWidget(BitBtn1, 0, Qt::AlignRight);
    resize(scaled(260), scaled(220));

    for (QRadioButton* item : {MinimumItem, MaximumItem})
        connect(item, &QRadioButton::clicked, this, [this] { MethodClick(); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { guardedcommand([this] { BitBtn1Click(); }); });
}

int32_t TSymmetrizeDlg::methodindex() const {
    return MinimumItem->isChecked() ? symminimum : symmaximum;
}

void TSymmetrizeDlg::choosemethod(int32_t index) {
    (index == symminimum ? MinimumItem : MaximumItem)->setChecked(true);
    // setChecked does not emit clicked, so without this call a choice made from code would leave
    // vname holding the other method's name.
    MethodClick();
}

void TSymmetrizeDlg::MethodClick() {
    vname->setText(QString::fromStdString(symmetrizedname(methodindex())));
}

void TSymmetrizeDlg::apply() {
    showrelation(symmetrizeapply(methodindex(), vname->text().toStdString()));
}

void TSymmetrizeDlg::oldapply() {
    showrelation(symmetrizeoldapply(methodindex(), vname->text().toStdString()));
}

void TSymmetrizeDlg::showrelation(int32_t rel) {
    if (mainform_ == nullptr) return;
    // Refreshing first lets the entries list include the relation just written. Relations count
    // from 1: for rel 3, only entries[2] is checked. A rel of 0 or past the end leaves every entry
    // unchecked.
    mainform_->RefreshTieSelector();
    // The relation written may be an earlier one of that name, not the last.
    for (std::size_t i = 0; i < mainform_->tieselector.entries.size(); ++i)
        mainform_->tieselector.entries[i].checked = int32_t(i) + 1 == rel;
    mainform_->ts_apply();
}

void TSymmetrizeDlg::BitBtn1Click() {
    // apply runs before accept, so the tie selector is already updated when the dialog closes.
    apply();
    accept();
}

}  // namespace gravlin
