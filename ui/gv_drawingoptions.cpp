/*
 * Builds the small dialogs for the drawing's display settings. TDisplayOptions holds three
 * three-state items whose states go to setdisplaystates on every change. TPropertiesDlg writes
 * each zoom or margin edit straight into its global as it is typed, refills the edits from the
 * globals through FormActivate, and refits on Apply. tswitchdlg is the base of the arrowhead, node
 * label and link weight dialogs: a subclass adds its two radio groups, then calls finish, and OK
 * calls the set function. Tlinewidthdlg chooses a relation and width bounds for
 * linewidthsbytiestrength.
 */
#include "ui/gv_drawingoptions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>

#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "network/gv_setlooks.h"
#include "network/utgraph2.h"
#include "ui/dialogbuttons.h"
#include "ui/formevents.h"
#include "ui/gv_setvaluedlgs.h"

namespace gravlin {

namespace {

// PartiallyChecked, or any state other than Unchecked and Checked, maps to cbGrayed.
TCheckBoxState stateof(const QListWidgetItem& item) {
    switch (item.checkState()) {
        case Qt::Unchecked:
            return cbUnchecked;
        case Qt::Checked:
            return cbChecked;
        default:
            return cbGrayed;
    }
}

// Adds a line edit named name as a new captioned row of form.
QLineEdit* edit(QWidget* parent, QFormLayout& form, const char* name, const char* caption) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    form.addRow(QString::fromUtf8(caption), e);
    return e;
}

QString integertext(int32_t value) {
    return QString::fromStdString(intstr(value, 0));
}

}  // namespace

// ---- Display options
// ----------------------------------------------------------------------------

TDisplayOptions::TDisplayOptions(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Allow"));
    setWindowFlags(Qt::Tool);
    auto* column = new QVBoxLayout(this);
    GlobalOptions = new QListWidget(this);
    GlobalOptions->setObjectName("GlobalOptions");
    for (const char* text : {"Node Labels", "Link Weights", "Arrowheads"}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(text), GlobalOptions);
        // With ItemIsUserTristate a click cycles through all three states, so the user can return
        // an item to grayed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
        // These calls run before the itemChanged connection below, so building the list never
        // calls setdisplaystates.
        item->setCheckState(Qt::PartiallyChecked);
    }
    column->addWidget(GlobalOptions);
    // itemChanged fires for any single item, and the handler always reads all three again.
    connect(GlobalOptions, &QListWidget::itemChanged, this,
            [this] { guarded([this] { GlobalOptionsClickCheck(); }); });
}

void TDisplayOptions::GlobalOptionsClickCheck() {
    // Items are read by position, in the order they were added: 0 labels, 1 weights, 2 arrowheads.
    setdisplaystates(stateof(*GlobalOptions->item(0)), stateof(*GlobalOptions->item(1)),
                     stateof(*GlobalOptions->item(2)));
}

// ---- Properties
// ---------------------------------------------------------------------------------------

TPropertiesDlg::TPropertiesDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Properties"));
    setWindowFlags(Qt::Tool);
    auto* column = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto* canvas = new QWidget(PageControl1);
    auto* form = new QFormLayout(canvas);
    pZoomFactorX = edit(canvas, *form, "pZoomFactorX", "Zoom Factor X:");
    pZoomFactorY = edit(canvas, *form, "pZoomFactorY", "Zoom Factor Y:");
    pLeftMargin = edit(canvas, *form, "pLeftMargin", "Left Margin:");
    pRightMargin = edit(canvas, *form, "pRightMargin", "Right Margin:");
    pTopMargin = edit(canvas, *form, "pTopMargin", "Top Margin:");
    pBottomMargin = edit(canvas, *form, "pBottomMargin", "Bottom Margin:");
    // Enter anywhere in the form, the right margin included, presses Apply, the
    // default.
    ApplyBtn = new QPushButton(QStringLiteral("Apply"), canvas);
    ApplyBtn->setObjectName("ApplyBtn");
    ApplyBtn->setDefault(true);
    form->addRow(ApplyBtn);
    PageControl1->addTab(canvas, QStringLiteral("Canvas"));
    PageControl1->addTab(new QWidget(PageControl1), QStringLiteral("Nodes"));
    PageControl1->addTab(new QWidget(PageControl1), QStringLiteral("Ties"));
    column->addWidget(PageControl1);

    // textEdited comes only from typing, not from setText, so FormActivate refilling the edits
    // never writes back into the globals.
    connect(pZoomFactorX, &QLineEdit::textEdited, this,
            [](const QString& text) { readzoom(text.toStdString(), zoomx); });
    connect(pZoomFactorY, &QLineEdit::textEdited, this,
            [](const QString& text) { readzoom(text.toStdString(), zoomy); });
    // Each lambda captures the address of its margin global and writes it on every edit.
    const std::pair<QLineEdit*, int32_t*> margins[] = {{pLeftMargin, &leftmargin},
                                                       {pRightMargin, &rightmargin},
                                                       {pTopMargin, &topmargin},
                                                       {pBottomMargin, &bottommargin}};
    for (const auto& [e, margin] : margins) {
        connect(e, &QLineEdit::textEdited, this,
                [margin](const QString& text) { readmargin(text.toStdString(), *margin); });
    }
    connect(ApplyBtn, &QPushButton::clicked, this,
            [this] { guarded([this] { ApplyBtnClick(); }); });
    // FormActivate is run through tactivationwatch, which refills the edits from the current
    // globals.
    new tactivationwatch(this, [this] { FormActivate(); });
}

void TPropertiesDlg::FormActivate() {
    pZoomFactorX->setText(QString::fromStdString(zoomtext(zoomx)));
    pZoomFactorY->setText(QString::fromStdString(zoomtext(zoomy)));
    pLeftMargin->setText(integertext(leftmargin));
    pRightMargin->setText(integertext(rightmargin));
    pTopMargin->setText(integertext(topmargin));
    pBottomMargin->setText(integertext(bottommargin));
}

void TPropertiesDlg::ApplyBtnClick() {
    // Apply reads no edits; their values were already stored as typed, so refitdrawing works from
    // the globals.
    refitdrawing();
}

// ---- Switches
// ---------------------------------------------------------------------------------------

tswitchdlg::tswitchdlg(QWidget* parent, const char* caption, void (*set)(bool, bool))
    : QDialog(parent), set_(set) {
    setWindowTitle(QString::fromUtf8(caption));
    // The layout is made here so a subclass can add its groups through layout() before finish
    // appends OK.
    new QVBoxLayout(this);
}

// Must run after the subclass has set applyto and onoff, which OK reads; it puts OK, the default
// button, right-aligned at the bottom.
void tswitchdlg::finish() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    row->addWidget(BitBtn1);
    // The cast relies on the QVBoxLayout made in the constructor.
    static_cast<QBoxLayout*>(layout())->addLayout(row);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
}

void tswitchdlg::preset(bool on) {
    // Id 0 is on and id 1 off, so preset(true) checks the first button.
    onoff->button(on ? 0 : 1)->setChecked(true);
}

bool tswitchdlg::ison() const {
    return onoff->checkedId() == 0;
}

void tswitchdlg::BitBtn1Click() {
    // The first argument is true only when id 1 ("Only active ...") is checked; e.g. node labels
    // open at applyto 1 and onoff 0, so an immediate OK calls setnodelabels(true, true).
    set_(applyto->checkedId() == 1, ison());
    accept();
}

// Presets "All ties" and "On".
TArrowHeadsDlg::TArrowHeadsDlg(QWidget* parent) : tswitchdlg(parent, "Arrow Heads", setarrowheads) {
    auto& column = *static_cast<QBoxLayout*>(layout());
    applyto = addradiogroup(*this, column, "pApplyArrowHeadsTo",
                            "Apply to:", {"All ties", "Only active ties"}, 0);
    onoff = addradiogroup(*this, column, "pArrowheadsOnOff", "Arrow heads:", {"On", "Off"}, 0);
    finish();
}

// Presets "Only active nodes" and "On".
TNodeLabelsDlg::TNodeLabelsDlg(QWidget* parent) : tswitchdlg(parent, "Node Labels", setnodelabels) {
    auto& column = *static_cast<QBoxLayout*>(layout());
    applyto = addradiogroup(*this, column, "pApplyNodeLabelsTo",
                            "Apply to:", {"All nodes", "Only active nodes"}, 1);
    onoff = addradiogroup(*this, column, "pNodeLabelsOnOff", "Turn labels ...", {"On", "Off"}, 0);
    finish();
}

TEdgeWeightsDlg::TEdgeWeightsDlg(QWidget* parent)
    : tswitchdlg(parent, "Link Weights", setlinkweights) {
    auto& column = *static_cast<QBoxLayout*>(layout());
    applyto = addradiogroup(*this, column, "pApplyEdgeWeightsTo",
                            "Apply to:", {"All ties", "Only active ties"}, 0);
    // Presets "Invisible" (id 1), so ison is false until the user or preset changes it.
    onoff = addradiogroup(*this, column, "pEdgeWeightsOnOff",
                          "Link weights:", {"Visible", "Invisible"}, 1);
    finish();
}

// ---- Older line widths
// ------------------------------------------------------------------------------

Tlinewidthdlg::Tlinewidthdlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Line Width Proportional to Tie Strength"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Using which relation?"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    column->addWidget(ComboBox1);
    auto* bounds = new QFormLayout;
    pMinSize = edit(this, *bounds, "pMinSize", "Minimum line width:");
    pMaxSize = edit(this, *bounds, "pMaxSize", "Maximum line width:");
    column->addLayout(bounds);
    OKBtn = addokcancel(*this, *column);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // FormActivate refills the bounds from minlinewidth and maxlinewidth.
    new tactivationwatch(this, [this] { FormActivate(); });
}

void Tlinewidthdlg::FormActivate() {
    pMinSize->setText(integertext(minlinewidth));
    pMaxSize->setText(integertext(maxlinewidth));
}

void Tlinewidthdlg::fillrelations() {
    ComboBox1->clear();
    // "<None>" sits at index 0, so relation r of rlist appears at index r + 1.
    ComboBox1->addItem(QStringLiteral("<None>"));
    for (int32_t r = 0; r < graph.rlist.count(); ++r)
        ComboBox1->addItem(QString::fromStdString(graph.rlist[r]));
    // A currentrel that is negative or not below the item count falls back to index 0, "<None>".
    ComboBox1->setCurrentIndex(
        graph.currentrel >= 0 && graph.currentrel < ComboBox1->count() ? graph.currentrel : 0);
}

void Tlinewidthdlg::applywidths() {
    // Passes the combo index (0 for "<None>") and the raw edit texts; reading the numbers is left
    // to linewidthsbytiestrength.
    linewidthsbytiestrength(ComboBox1->currentIndex(), pMinSize->text().toStdString(),
                            pMaxSize->text().toStdString());
}

// Refills the relations before every run so the list matches the graph; Cancel applies nothing.
void runlinewidthdlg(Tlinewidthdlg& dlg) {
    dlg.fillrelations();
    if (dlg.exec() == QDialog::Accepted) dlg.applywidths();
}

}  // namespace gravlin
