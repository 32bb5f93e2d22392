/*
 * Lays out the PRE centrality dialog in one column: a check list with its single measure, the
 * direction and infinity groups, the node-size combo and OK. OK first checks that the measure is
 * still chosen, then runs.
 */
#include "ui/gv_precentralitydlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "network/gv_analysisruns.h"
#include "ui/analysiscontrols.h"

namespace gravlin {

TPREcentralityDlg::TPREcentralityDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("PREcentralityDlg");
    setWindowTitle(QStringLiteral("PRE Centrality Measures"));
    auto* column = new QVBoxLayout(this);
    CheckListBox1 = makechecklist(this, "CheckListBox1", {QStringLiteral("Length Betweenness")});
    // The one measure there is, chosen until the user takes it away.
    checkall(CheckListBox1);
    column->addWidget(CheckListBox1);
    pDirection = directiongroup(this, column);
    pInfinity = infinitygroup(this, column,
                              {QStringLiteral("Substitute theoretical maximum (N)"),
                               QStringLiteral("Substitute observed maximum"),
                               QStringLiteral("Compute within component")});
    auto* form = new QFormLayout;
    pNodeSizes = labelledcombo(this, form, "pNodeSizes", "Set Node Sizes by:");
    column->addLayout(form);
    BitBtn1 = addokbutton(this, column, "BitBtn1", [this] { BitBtn1Click(); });
}

void TPREcentralityDlg::BitBtn1Click() {
    // Row 0 is the only row, "Length Betweenness".
    if (!ischecked(CheckListBox1, 0)) {
        messages().box(boxkind::plain, "You did not select a measure", boxbuttons::ok);
        // Returns before runprecentrality, so nothing is computed or stored.
        errorcode = 2;
        return;
    }
    runprecentrality();
}

}  // namespace gravlin
