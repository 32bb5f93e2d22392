/*
 * Builds the size-by-attribute dialog, and on OK passes the chosen attribute and the two typed
 * sizes to the graph's sizebyattrib, then redraws. The constructor stores the instance in the
 * global Attribsizedlg pointer. execute() refreshes the attribute list before each modal run.
 */
#include "ui/gv_attribsizedlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "ui/dialogparts.h"

namespace gravlin {

Tattribsizedlg* Attribsizedlg = nullptr;

Tattribsizedlg::Tattribsizedlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("attribsizedlg"));
    // Each new instance takes over the global, so the most recently built dialog is the one it
    // names.
    Attribsizedlg = this;
    setWindowTitle(QStringLiteral("Size by Attribute"));
    setFixedSize(scaled(260), scaled(200));
    auto* label = new QLabel(QStringLiteral("Attribute:"), this);
    label->setGeometry(scaled(16), scaled(12), scaled(200), scaled(16));
    AttributeBox = attributecombo(this, "AttributeBox");
    AttributeBox->setGeometry(scaled(16), scaled(30), scaled(200), scaled(24));
    label->setBuddy(AttributeBox);
    MinEdit = labelededit(this, "MinEdit", "Minimum size:", "6", 16, 62, 120);
    MaxEdit = labelededit(this, "MaxEdit", "Maximum size:", "20", 16, 110, 120);
    OKBtn = designbutton(this, "OKBtn", "OK", 16, 160);
    OKBtn->setDefault(true);
    QPushButton* cancel = designbutton(this, "CancelBtn", "Cancel", 104, 160);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK runs inside guarded; Cancel goes straight to reject and never touches the graph.
    connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
}

Tattribsizedlg::~Tattribsizedlg() {
    // The global is cleared only while it still names this dialog, so destroying an older instance
    // leaves a newer one registered.
    if (Attribsizedlg == this) Attribsizedlg = nullptr;
}

bool Tattribsizedlg::execute() {
    // The list is refilled on every opening, so attributes added since the last run are offered.
    fillattributes(*AttributeBox, true);
    return exec() == QDialog::Accepted;
}

void Tattribsizedlg::OKBtnClick() {
    // A negative index means no entry is chosen: sizing is skipped but the dialog still accepts.
    if (AttributeBox->currentIndex() >= 0) {
        const int32_t minimum = strtoint(MinEdit->text().toStdString());
        const int32_t maximum = strtoint(MaxEdit->text().toStdString());
        graph.sizebyattrib(chosentext(*AttributeBox), minimum, maximum);
        graph.draw(true);
    }
    // Reached both after sizing and when nothing was chosen, so execute() returns true in both
    // cases.
    accept();
}

}  // namespace gravlin
