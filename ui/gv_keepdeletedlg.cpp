/*
 * Shows a tkeepdeletelists model as two multi-select lists, Available and Unavailable, with four
 * move buttons between them. Every button goes through move. move copies the widgets' selections
 * into the model, runs the model's operation, then calls showlists. showlists rebuilds both
 * widgets, the button enablement and the focus from the model. The widgets keep nothing but the
 * current selection, so any change to the entries must be made in the model and then shown again.
 * OK accepts, and the caller reads lists afterwards.
 */
#include "ui/gv_keepdeletedlg.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dialogbuttons.h"
#include "ui/toolwindow.h"

namespace gravlin {

namespace {

// ExtendedSelection allows shift and ctrl ranges. Uniform item sizes let Qt skip measuring every
// row of a long list.
QListWidget* entrylist(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformItemSizes(true);
    return list;
}

QLabel* heading(QWidget* parent, const char* text, const char* color) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromLatin1(color)));
    return label;
}

QPushButton* movebutton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedWidth(scaled(40));
    return b;
}

// Updates are off while the list is cleared and refilled so it repaints once. Texts are added in
// one call, then selection flags are applied by index; widget row i matches entry i because the
// items go in in entry order.
void showlist(QListWidget& widget, const tkeepdeletelist& list) {
    widget.setUpdatesEnabled(false);
    widget.clear();
    QStringList texts;
    texts.reserve(list.count());
    for (const tkeepdeleteentry& e : list.entries()) texts.append(QString::fromStdString(e.text));
    widget.addItems(texts);
    for (int32_t i = 0; i < list.count(); ++i)
        if (list.entries()[std::size_t(i)].selected) widget.item(i)->setSelected(true);
    widget.setUpdatesEnabled(true);
}

// Stops at the shorter of the two counts, so item(i) is never asked for a row the widget does not
// have.
void readselection(const QListWidget& widget, tkeepdeletelist& list) {
    for (int32_t i = 0; i < list.count() && i < widget.count(); ++i)
        list.select(i, widget.item(i)->isSelected());
}

}  // namespace

TKeepDeleteNodesDlg::TKeepDeleteNodesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("KeepDeleteNodesDlg"));
    setWindowTitle(QStringLiteral("Keep/Delete Nodes"));
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(heading(this, "Available", "green"), 0, 0);
    grid->addWidget(heading(this, "Unavailable", "red"), 0, 2);
    SrcList = entrylist(this, "SrcList");
    DstList = entrylist(this, "DstList");
    grid->addWidget(SrcList, 1, 0);
    grid->addWidget(DstList, 1, 2);
    IncludeBtn = movebutton(this, "IncludeBtn", ">");
    IncAllBtn = movebutton(this, "IncAllBtn", ">>");
    ExcludeBtn = movebutton(this, "ExcludeBtn", "<");
    ExAllBtn = movebutton(this, "ExAllBtn", "<<");
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    column->addLayout(grid, 1);
    OKBtn = addokcancel(*this, *column);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(IncludeBtn, &QPushButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(IncAllBtn, &QPushButton::clicked, this, [this] { IncAllBtnClick(); });
    connect(ExcludeBtn, &QPushButton::clicked, this, [this] { ExcludeBtnClick(); });
    connect(ExAllBtn, &QPushButton::clicked, this, [this] { ExcAllBtnClick(); });
    resize(scaled(460), scaled(300));
    // Shows whatever the default-constructed model holds until a caller fills it and calls
    // showlists again.
    showlists();
}

void TKeepDeleteNodesDlg::showlists() {
    showlist(*SrcList, lists.SrcList);
    showlist(*DstList, lists.DstList);
    // Must follow the refill, since sizeHintForColumn measures the items now in the lists.
    fitentries();
    IncludeBtn->setEnabled(lists.includeenabled);
    IncAllBtn->setEnabled(lists.incallenabled);
    ExcludeBtn->setEnabled(lists.excludeenabled);
    ExAllBtn->setEnabled(lists.exallenabled);
    // The model names its focused list by address, compared against its own two member lists.
    if (lists.focused == &lists.SrcList) SrcList->setFocus();
    if (lists.focused == &lists.DstList) DstList->setFocus();
}

void TKeepDeleteNodesDlg::fitentries() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Two lists and the buttons between them share the screen.
    const int most =
        screen != nullptr ? screen->availableGeometry().width() / 2 - scaled(60) : scaled(400);
    // Taking the wider of the two lists gives both the same minimum width. Example: widest 180
    // with frame 2*1+15=17 gives 197. With most at 900, both lists get 197.
    const int widest = std::max(SrcList->sizeHintForColumn(0), DstList->sizeHintForColumn(0));
    for (QListWidget* list : {SrcList, DstList}) {
        // Both borders plus a vertical scrollbar's width, so the widest entry is not clipped when
        // a scrollbar appears.
        const int frame = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
        list->setMinimumWidth(std::min(widest + frame, most));
    }
}

// Both selections must be read before the operation, because the operation acts on them. showlists
// then discards widget state and redraws from the model.
void TKeepDeleteNodesDlg::move(void (tkeepdeletelists::*operation)()) {
    readselection(*SrcList, lists.SrcList);
    readselection(*DstList, lists.DstList);
    (lists.*operation)();
    showlists();
}

// Moves the selected available entries across.
void TKeepDeleteNodesDlg::IncludeBtnClick() {
    move(&tkeepdeletelists::IncludeBtnClick);
}

// Moves the selected unavailable entries back.
void TKeepDeleteNodesDlg::ExcludeBtnClick() {
    move(&tkeepdeletelists::ExcludeBtnClick);
}

// Moves all available entries across.
void TKeepDeleteNodesDlg::IncAllBtnClick() {
    move(&tkeepdeletelists::IncAllBtnClick);
}

// Moves all unavailable entries back.
void TKeepDeleteNodesDlg::ExcAllBtnClick() {
    move(&tkeepdeletelists::ExcAllBtnClick);
}

}  // namespace gravlin
