/*
 * A tool window assigns a node shape to each value of a chosen attribute. Choosing an attribute
 * groups the values with getnodevalues into core. Inside a scroll area it then lays out one shape
 * combo and one bold label per value, each combo preset by presetshape. Apply reads the combos in
 * order and passes their shapes to applyshapes. Combos and labels are made on demand and only
 * hidden, never deleted, so box and boxlab grow to the largest value count seen, and core.count()
 * says how many rows are in use.
 */
#include "ui/gv_attribshapesdlg.h"

#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>

#include "network/gv_data.h"
#include "network/ushape.h"
#include "network/utgraph2.h"
#include "ui/formevents.h"

namespace gravlin {

namespace {

// Width of each combo; each label gets the same width, 4 pixels to its right.
constexpr int chooserwidth = 100;
// Labels have a fixed height; combos use their size hint.
constexpr int labelheight = 21;

QComboBox* shapechooser(QWidget* parent) {
    auto* chooser = new QComboBox(parent);
    // Item i is listed in shapenames order, so a combo's index is turned directly into a tshape.
    for (std::string_view name : shapenames)
        chooser->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
    return chooser;
}

}  // namespace

TAttribShapesDlg::TAttribShapesDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Shapes of Nodes"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Select Node Attribute ..."), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    column->addWidget(ComboBox1);
    connect(ComboBox1, &QComboBox::activated, this,
            [this] { guarded([this] { ComboBox1Change(); }); });

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    choosers_ = new QWidget;
    // Width fits a combo, a gap and a label; the height is set in ComboBox1Change.
    choosers_->resize(2 * chooserwidth + 10, 0);
    ScrollBox1->setWidget(choosers_);
    ScrollBox1->setMinimumSize(2 * chooserwidth + 30, 250);
    column->addWidget(ScrollBox1);

    ComboBox2 = shapechooser(this);
    ComboBox2->setObjectName("ComboBox2");
    // Hidden; ComboBox2Click reads its tooltip and index.
    ComboBox2->hide();
    connect(ComboBox2, &QComboBox::activated, this,
            [this] { guarded([this] { ComboBox2Click(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("Apply"), this);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    column->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });

    adjustSize();
    // Centred after adjustSize, so the laid-out size is used; without a primary screen the form
    // stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    new tactivationwatch(this, [this] { FormActivate(); });
}

void TAttribShapesDlg::FormActivate() {
    if (attributeschanged(listed())) createvars();
}

std::vector<std::string> TAttribShapesDlg::listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < ComboBox1->count(); ++i)
        names.push_back(ComboBox1->itemText(i).toStdString());
    return names;
}

void TAttribShapesDlg::createvars() {
    // Old rows are hidden because their values belonged to the previous attribute list.
    for (QComboBox* chooser : box) chooser->hide();
    for (QLabel* label : boxlab) label->hide();
    ComboBox1->clear();
    for (int32_t i = 0; i < graph.alist.count(); ++i)
        ComboBox1->addItem(QString::fromStdString(graph.alist[i]));
    ComboBox1->setPlaceholderText(QStringLiteral("Select Attribute:"));
    // -1 with a placeholder shows the prompt and leaves core as it was until a choice.
    ComboBox1->setCurrentIndex(-1);
}

void TAttribShapesDlg::makechooser() {
    box.push_back(shapechooser(choosers_));
    auto* label = new QLabel(choosers_);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: white;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    boxlab.push_back(label);
}

void TAttribShapesDlg::ComboBox1Change() {
    for (QComboBox* chooser : box) chooser->hide();
    for (QLabel* label : boxlab) label->hide();
    const int32_t a = ComboBox1->currentIndex();
    if (a < 0) {
        // No choice empties core, so no rows are shown below.
        core.clear();
    } else {
        getnodevalues(graph, a, core);
    }
    while (int32_t(box.size()) < core.count()) makechooser();
    // Rows start 1 pixel down with 1 pixel between them; e.g. 24-high combos put row 2 at 26, row
    // 3 at 51, and a three-value attribute ends with top 76.
    int top = 1;
    for (int32_t k = 1; k <= core.count(); ++k) {
        QComboBox* chooser = box[std::size_t(k - 1)];
        const int height = chooser->sizeHint().height();
        chooser->setGeometry(1, top, chooserwidth, height);
        // k counts from 1, so value k gets presetshape(k).
        chooser->setCurrentIndex(presetshape(k));
        chooser->show();
        QLabel* label = boxlab[std::size_t(k - 1)];
        label->setGeometry(1 + chooserwidth + 4, top, chooserwidth, labelheight);
        label->setText(QStringLiteral("  ") +
                       QString::fromStdString(core.lablist[std::size_t(k - 1)]));
        label->show();
        top += height + 1;
    }
    // Content height becomes the final top, so the scroll area can reach every row.
    choosers_->resize(choosers_->width(), top);
}

void TAttribShapesDlg::BitBtn2Click() {
    std::vector<tshape> shapes;
    // Only the first core.count() combos are read, so hidden leftover rows are ignored.
    for (int32_t k = 0; k < core.count(); ++k)
        shapes.push_back(tshape(box[std::size_t(k)]->currentIndex()));
    applyshapes(core, shapes);
}

void TAttribShapesDlg::OKBtnClick() {
    // OK is Apply followed by close.
    BitBtn2Click();
    close();
}

void TAttribShapesDlg::ComboBox2Click() {
    // The hidden combo's tooltip text is passed as the hint, together with its chosen shape.
    setpartitionshapefromhint(ComboBox2->toolTip().toStdString(),
                              tshape(ComboBox2->currentIndex()));
}

}  // namespace gravlin
