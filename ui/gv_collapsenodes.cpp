/*
 * Builds the dialog that collapses nodes by an attribute: an attribute combo, a six-way group for
 * the tie-value method, and OK. OK hands the chosen attribute's text and the method's index to
 * collapsenodes, then closes. The instance is stored in the global pointer, which the destructor
 * clears only while it still names this dialog.
 */
#include "ui/gv_collapsenodes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "network/gv_transform.h"

namespace gravlin {

TCollapseNodesByAttribute* CollapseNodesByAttribute = nullptr;

TCollapseNodesByAttribute::TCollapseNodesByAttribute(QWidget* parent) : tformdialog(parent) {
    setObjectName(QStringLiteral("CollapseNodesByAttribute"));
    CollapseNodesByAttribute = this;
    setWindowTitle(QStringLiteral("Collapse Nodes by Attribute"));
    resize(scaled(300), scaled(220));
    auto* label = new QLabel(QStringLiteral("Attribute:"), this);
    label->setGeometry(scaled(8), scaled(8), scaled(180), scaled(16));
    ComboBox1 = attributecombo(this, "ComboBox1");
    ComboBox1->setGeometry(scaled(8), scaled(26), scaled(180), scaled(24));
    label->setBuddy(ComboBox1);
    Method = new tradiogroup(QStringLiteral("Method for Calculating Tie Values:"),
                             {"Sum", "Average", "Minimum", "Maximum", "Frequency", "Present/Absent"},
                             cmfrequency, 2, this);
    Method->setObjectName(QStringLiteral("Method"));
    Method->setGeometry(scaled(8), scaled(64), scaled(284), scaled(94));
    BitBtn1 = designbutton(this, "BitBtn1", "OK", 200, 176);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { run(); }); });
}

TCollapseNodesByAttribute::~TCollapseNodesByAttribute() {
    // Clearing only on a match keeps a newer registered instance in place.
    if (CollapseNodesByAttribute == this) CollapseNodesByAttribute = nullptr;
}

void TCollapseNodesByAttribute::FormActivate() {
    fillattributes(*ComboBox1, true);
}

void TCollapseNodesByAttribute::run() {
    collapsenodes(chosentext(*ComboBox1), Method->itemindex());
    // accept follows the call whatever entry was chosen, so OK always closes the dialog.
    accept();
}

}  // namespace gravlin
