/*
 * Four dialogs that change link colours in graph and redraw it. TAttribLineColorDlg colours links
 * within and between the groups of a node attribute and shows the E-I index. Choosing an
 * attribute, Refresh and either Visible box all rerun apply. Each activation reloads its swatches
 * from the withincolor and betweencolor globals and refills the combo only when the attribute
 * names changed. TLineColorsByRelation rebuilds one swatch per relation group from the tie
 * selector on activation and applies the colours on Apply. showrelationtiecolors drives
 * Trelationtiecolordlg modally, and Tcolorlinesbyrelationdlg colours multiplex dyads with a chosen
 * colour and thickness.
 */
#include "ui/gv_linecolors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "ui/colorchooser.h"
#include "ui/combofill.h"
#include "ui/formevents.h"
#include "ui/gv_colorwidgets.h"
#include "ui/gv_mainform.h"
#include "ui/gv_partitioncolorsdlg.h"

namespace gravlin {

// Without a main window there is no tie selector, so no relation counts as checked.
std::vector<int32_t> tieselectorchecked() {
    return MainForm != nullptr ? checkedrelations(MainForm->tieselector) : std::vector<int32_t>{};
}

std::vector<std::string> linecoloritems() {
    std::vector<std::string> items = textsof(graph.alist);
    // The prompt sits at index 0, shifting each attribute name up by one. apply hands the raw
    // combo index on.
    items.insert(items.begin(), "Select:");
    return items;
}

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    // Keeps a focused button from becoming the dialog's default for Enter.
    b->setAutoDefault(false);
    return b;
}

// A swatch with a "Visible" box in a group of its own.
QGroupBox* kindgroup(QWidget* parent, const char* title, tswatch*& swatch, QCheckBox*& visible,
                     const char* swatchname, const char* boxname) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* row = new QHBoxLayout(group);
    swatch = new tswatch(clBlack, group);
    swatch->setObjectName(swatchname);
    swatch->setFixedSize(41, 25);
    visible = new QCheckBox(QStringLiteral("Visible"), group);
    visible->setObjectName(boxname);
    // Both kinds of link start visible.
    visible->setChecked(true);
    row->addWidget(swatch);
    row->addWidget(visible);
    return group;
}

}  // namespace

// ---- TAttribLineColorDlg ----

TAttribLineColorDlg::TAttribLineColorDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("AttribLineColorDlg");
    setWindowTitle(QStringLiteral("Line Color by Node Group"));
    auto* column = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // Only the prompt until the first activation supplies the attribute names.
    fillcombo(*ComboBox1, {"Select:"}, nullptr);
    column->addWidget(ComboBox1);
    column->addWidget(kindgroup(this, "Within Groups", pWithinColor, WithinCheckBox,
                                "pWithinColor", "WithinCheckBox"));
    column->addWidget(kindgroup(this, "Between Groups", pBetweenColor, BetweenCheckBox,
                                "pBetweenColor", "BetweenCheckBox"));
    Button1 = button(this, "Button1", "Refresh");
    column->addWidget(Button1);
    pEI = new QLabel(this);
    pEI->setObjectName("pEI");
    column->addWidget(pEI);

    // One shared handler: choosing an attribute, Refresh and either check box all rerun apply with
    // the current settings.
    auto run = [this] { guarded([this] { apply(); }); };
    connect(ComboBox1, &QComboBox::activated, this, run);
    connect(Button1, &QPushButton::clicked, this, run);
    connect(WithinCheckBox, &QCheckBox::clicked, this, run);
    connect(BetweenCheckBox, &QCheckBox::clicked, this, run);
    connect(pWithinColor, &tswatch::clicked, this,
            [this] { guarded([this] { SwatchClick(true); }); });
    connect(pBetweenColor, &tswatch::clicked, this,
            [this] { guarded([this] { SwatchClick(false); }); });
    // FormActivate runs on each activation, so the swatches and combo follow changes made
    // elsewhere.
    new tactivationwatch(this, [this] { FormActivate(); });
}

void TAttribLineColorDlg::FormActivate() {
    pWithinColor->setcolor(withincolor);
    pBetweenColor->setcolor(betweencolor);
    const std::vector<std::string> items = linecoloritems();
    // Comparing first keeps the user's current choice when the names have not changed.
    if (itemsof(*ComboBox1) != items) fillcombo(*ComboBox1, items, nullptr);
}

void TAttribLineColorDlg::apply() {
    // Returns before touching pEI or any link, so both keep their previous state.
    if (graph.alist.count() == 0) {
        errormsg("No attributes available. Use File|Open|Attributes to open an attribute file.");
        return;
    }
    const tgroupties t = colorlinesbygroup(graph, ComboBox1->currentIndex(),
                                           WithinCheckBox->isChecked(), BetweenCheckBox->isChecked());
    // Emptied whenever no index is computed, so a shown index always belongs to the choice.
    pEI->setText(QString::fromStdString(eiindextext(t)));
    graph.draw(true);
}

void TAttribLineColorDlg::SwatchClick(bool within) {
    TColor& global = within ? withincolor : betweencolor;
    // An empty result means the chooser was cancelled, and nothing changes.
    const std::optional<TColor> c = chooser().choose(global, this);
    if (!c) return;
    // The global is written first, so the next FormActivate shows the new colour too.
    global = *c;
    (within ? pWithinColor : pBetweenColor)->setcolor(*c);
    // Recolours the existing links of this kind without rerunning the classification.
    recolorgroupties(graph, within, *c);
    graph.draw(true);
}

void TAttribLineColorDlg::closeEvent(QCloseEvent* event) {
    // Cleared on close so a reopened dialog does not show an index from an earlier choice.
    pEI->clear();
    QDialog::closeEvent(event);
}

void TAttribLineColorDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore. Only a programmatic
    // show centres the dialog.
    if (!event->spontaneous()) centreonscreen(*this);
}

// ---- TLineColorsByRelation ----

TLineColorsByRelation::TLineColorsByRelation(QWidget* parent) : QDialog(parent) {
    setObjectName("LineColorsByRelation");
    setWindowTitle(QStringLiteral("Line Colors by Relation"));
    resize(260, 380);
    auto* column = new QVBoxLayout(this);
    auto* colors = new QGroupBox(QStringLiteral("Select colors:"), this);
    auto* inside = new QVBoxLayout(colors);
    ScrollBox1 = new tswatchpanel(colors);
    ScrollBox1->setObjectName("ScrollBox1");
    inside->addWidget(ScrollBox1);
    column->addWidget(colors, 1);

    auto* thickness = new QGroupBox(QStringLiteral("Line thickness:"), this);
    thickness->setObjectName("Thickness");
    auto* choices = new QVBoxLayout(thickness);
    ThicknessKeep = new QRadioButton(QStringLiteral("Don't change"), thickness);
    ThicknessProportional =
        new QRadioButton(QStringLiteral("Make proportion to no. of ties"), thickness);
    // Proportional thickness is the starting choice.
    ThicknessProportional->setChecked(true);
    choices->addWidget(ThicknessKeep);
    choices->addWidget(ThicknessProportional);
    column->addWidget(thickness);

    BitBtn1 = button(this, "BitBtn1", "Apply");
    BitBtn1->setDefault(true);
    column->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { apply(); }); });
    new tactivationwatch(this, [this] { FormActivate(); });
}

void TLineColorsByRelation::FormActivate() {
    // The operator and cutoff are captured at activation. Selector changes made while the dialog
    // stays active take effect only at the next activation.
    currentop = tieselectoroperator();
    currentcutoff = tieselectorcutoff();
    buildboxes();
}

void TLineColorsByRelation::buildboxes() {
    // groups is refilled and the panel cleared. Row k then gets the default colour swatchcolor(k,
    // 15), one row per label.
    getrelationgroups(graph, tieselectorchecked(), currentop, currentcutoff, groups);
    ScrollBox1->clear();
    for (size_t k = 0; k < groups.lablist.size(); ++k) {
        ScrollBox1->addrow(swatchcolor(static_cast<int32_t>(k), 15), groups.lablist[k]);
    }
}

void TLineColorsByRelation::apply() {
    std::vector<TColor> colors;
    // Colours are read in panel order, which matches groups because buildboxes added one row per
    // lablist entry in order.
    for (int32_t k = 0; k < ScrollBox1->count(); ++k) colors.push_back(ScrollBox1->color(k));
    applyrelationcolors(graph, groups, colors, ThicknessProportional->isChecked());
    graph.draw(true);
}

void TLineColorsByRelation::MultiplexClick() {
    // Returns early so color(0) is never asked of an empty panel.
    if (ScrollBox1->count() == 0) return;
    if (const std::optional<TColor> c = chooser().choose(ScrollBox1->color(0), this)) {
        ScrollBox1->setcolor(0, *c);
    }
}

// ---- Trelationtiecolordlg ----

Trelationtiecolordlg::Trelationtiecolordlg(QWidget* parent) : QDialog(parent) {
    setObjectName("relationtiecolordlg");
    setWindowTitle(QStringLiteral("Line color based on tie strength"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Using which relation?"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    column->addWidget(ComboBox1);
    auto* note = new QLabel(QStringLiteral("To select colors for each class press the Colors "
                                           "button. Otherwise press OK to accept default colors."),
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* buttons = new QHBoxLayout;
    ColorsBtn = button(this, "ColorsBtn", "Colors");
    OKBtn = button(this, "OKBtn", "OK");
    OKBtn->setDefault(true);
    CancelBtn = button(this, "CancelBtn", "Cancel");
    buttons->addWidget(ColorsBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);
    // Shows the partition colours dialog non-modally if one exists; nothing here reads its
    // choices.
    connect(ColorsBtn, &QPushButton::clicked, this, [] {
        if (Partitioncolorsdlg != nullptr) Partitioncolorsdlg->show();
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void showrelationtiecolors(Trelationtiecolordlg& dlg) {
    std::vector<std::string> items = textsof(graph.rlist);
    items.insert(items.begin(), "<None>");
    fillcombo(*dlg.ComboBox1, items, nullptr);
    // Falls back to index 0 when currentrel is negative or beyond the combo's count.
    dlg.ComboBox1->setCurrentIndex(graph.currentrel >= 0 && graph.currentrel < dlg.ComboBox1->count()
                                       ? graph.currentrel
                                       : 0);
    centreonscreen(dlg);
    if (dlg.exec() != QDialog::Accepted) return;
    // max turns an index of -1 (nothing chosen) into 0.
    colorlinesbytiestrength(graph, std::max(dlg.ComboBox1->currentIndex(), 0));
    graph.draw(true);
}

// ---- Tcolorlinesbyrelationdlg ----

Tcolorlinesbyrelationdlg::Tcolorlinesbyrelationdlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("colorlinesbyrelationdlg");
    setWindowTitle(QStringLiteral("Color Lines by Relation Type"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Color for Unique Ties:"), this));
    auto* group = new QGroupBox(QStringLiteral("For dyads with multiplex relations:"), this);
    auto* grid = new QGridLayout(group);
    Multiplex = new tswatch(clBlack, group);
    Multiplex->setObjectName("Multiplex");
    Multiplex->setFixedSize(41, 25);
    // Thickness stays text and is converted inside colormultiplexlinks.
    MultiplexSize = new QLineEdit(QStringLiteral("2"), group);
    MultiplexSize->setObjectName("MultiplexSize");
    grid->addWidget(Multiplex, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Thickness:"), group), 0, 1);
    grid->addWidget(MultiplexSize, 0, 2);
    column->addWidget(group);
    ApplyBtn = button(this, "ApplyBtn", "Apply");
    ApplyBtn->setDefault(true);
    column->addWidget(ApplyBtn, 0, Qt::AlignRight);
    connect(Multiplex, &tswatch::clicked, this, [this] {
        guarded([this] {
            if (const std::optional<TColor> c = chooser().choose(Multiplex->color(), this)) {
                Multiplex->setcolor(*c);
            }
        });
    });
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { guarded([this] { apply(); }); });
}

void Tcolorlinesbyrelationdlg::apply() {
    // Reads the tie selector live on every Apply, unlike TLineColorsByRelation, which captures it
    // on activation.
    colormultiplexlinks(graph, tieselectorchecked(), tieselectoroperator(), tieselectorcutoff(),
                        Multiplex->color(), MultiplexSize->text().toStdString());
    graph.draw(true);
}

}  // namespace gravlin
