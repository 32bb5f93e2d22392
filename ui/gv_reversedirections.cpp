/*
 * Builds the reverse-directions dialog and registers it in ReverseDirectionsDlg. On OK it calls
 * reversedirections with whether the second choice is selected, then closes.
 */
#include "ui/gv_reversedirections.h"

#include <QPushButton>

#include "network/gv_transform.h"

namespace gravlin {

TReverseDirectionsDlg* ReverseDirectionsDlg = nullptr;

TReverseDirectionsDlg::TReverseDirectionsDlg(QWidget* parent) : tformdialog(parent) {
    setObjectName(QStringLiteral("ReverseDirectionsDlg"));
    ReverseDirectionsDlg = this;
    setWindowTitle(QStringLiteral("Reverse Direction of Arcs"));
    resize(scaled(280), scaled(140));
    pApplyTo = new tradiogroup(QStringLiteral("Apply to:"), {"All ties", "Only active ties"}, 1, 1,
                               this);
    pApplyTo->setObjectName(QStringLiteral("pApplyTo"));
    pApplyTo->setGeometry(scaled(8), scaled(8), scaled(160), scaled(76));
    OKBtn = designbutton(this, "OKBtn", "OK", 190, 16);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
}

TReverseDirectionsDlg::~TReverseDirectionsDlg() {
    // Cleared only while the pointer still names this dialog, so a newer instance registered since
    // then stays reachable.
    if (ReverseDirectionsDlg == this) ReverseDirectionsDlg = nullptr;
}

void TReverseDirectionsDlg::OKBtnClick() {
    // Index 1 is "Only active ties"; any other index reverses all ties.
    reversedirections(pApplyTo->itemindex() == 1);
    accept();
}

}  // namespace gravlin
