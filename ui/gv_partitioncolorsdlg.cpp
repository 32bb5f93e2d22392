/*
 * Edits the shared partition palette through a grid of numbered swatches. Each activation relabels
 * every row and repaints its swatch from partitioncolor. A click opens the colour chooser and, if
 * a colour is picked, writes it into the palette entry for that row. showpartitioncolors runs the
 * dialog modally and recolours and redraws the network only after OK.
 */
#include "ui/gv_partitioncolorsdlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>

#include "network/gv_colorsbyattrib.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "ui/colorchooser.h"
#include "ui/formevents.h"
#include "ui/gv_colorwidgets.h"

namespace gravlin {

Tpartitioncolorsdlg* Partitioncolorsdlg = nullptr;

namespace {

int32_t paletteentry(int32_t k) {
    // Rows past the palette's end wrap to its start: with an 18-entry palette, row 20 would edit
    // entry 2.
    return k % static_cast<int32_t>(partitionpalette.size());
}

}  // namespace

Tpartitioncolorsdlg::Tpartitioncolorsdlg(QWidget* parent) : QDialog(parent) {
    Partitioncolorsdlg = this;
    setObjectName("partitioncolorsdlg");
    setWindowTitle(QStringLiteral("Select Colors Associated with Values"));
    auto* column = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Click box to change color of each numbered class"),
                              this);
    auto* grid = new QGridLayout(GroupBox1);
    // Two columns of twelve rows: 0-11 on the left, 12-23 on the right.
    constexpr int32_t half = rows / 2;
    for (int32_t k = 0; k < rows; ++k) {
        Label[k] = new QLabel(GroupBox1);
        Label[k]->setObjectName(QStringLiteral("Label%1").arg(k));
        StaticText[k] = new tswatch(clWhite, GroupBox1);
        StaticText[k]->setObjectName(QStringLiteral("StaticText%1").arg(k));
        StaticText[k]->setFixedSize(40, 17);
        // With half = 12, row 13 goes to grid row 1, with its label in grid column 2 and its
        // swatch in column 3.
        const int gridcolumn = 2 * (k / half);
        grid->addWidget(Label[k], k % half, gridcolumn, Qt::AlignRight);
        grid->addWidget(StaticText[k], k % half, gridcolumn + 1);
        connect(StaticText[k], &tswatch::clicked, this,
                [this, k] { guarded([this, k] { StaticTextClick(k); }); });
    }
    column->addWidget(GroupBox1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(OKBtn, 0, Qt::AlignHCenter);
    new tactivationwatch(this, [this] { FormActivate(); });
}

Tpartitioncolorsdlg::~Tpartitioncolorsdlg() {
    if (Partitioncolorsdlg == this) Partitioncolorsdlg = nullptr;
}

void Tpartitioncolorsdlg::FormActivate() {
    for (int32_t k = 0; k < rows; ++k) {
        Label[k]->setText(QString::number(k) + QStringLiteral(" ="));
        StaticText[k]->setcolor(partitioncolor(k));
    }
}

void Tpartitioncolorsdlg::StaticTextClick(int32_t k) {
    // The chooser starts from the row's current colour; cancelling leaves both the palette and the
    // swatch untouched.
    const std::optional<TColor> c = chooser().choose(partitioncolor(k), this);
    if (!c) return;
    partitionpalette[static_cast<size_t>(paletteentry(k))] = *c;
    StaticText[k]->setcolor(*c);
}

void Tpartitioncolorsdlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base handler runs first, then the dialog is moved to the screen centre each time it
    // shows.
    centreonscreen(*this);
}

void showpartitioncolors(Tpartitioncolorsdlg& dlg) {
    if (dlg.exec() != QDialog::Accepted) return;
    // The redraw happens only when recolorbycurrentattr reports a change; cancelling the dialog
    // skips both steps.
    if (recolorbycurrentattr(graph)) graph.draw(true);
}

}  // namespace gravlin
