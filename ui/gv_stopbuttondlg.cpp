#include "ui/gv_stopbuttondlg.h"

#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QString>

#include <cmath>

#include "network/gv_data.h"
#include "ui/dialogparts.h"

namespace gravlin {

TStopButtonDlg::TStopButtonDlg(QWidget* mainform, int toolbarheight)
    : QFrame(nullptr), toolbarheight_(toolbarheight) {
    setObjectName("StopButtonDlg");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setFixedSize(scaled(217), scaled(89));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // Down to the panel's lower margin and without scroll arrows, so that the last progress
    // lines read as text (a one-line memo with arrows beside it looks like a spin box).
    Memo1->setGeometry(scaled(8), scaled(8), scaled(105), scaled(73));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    BitBtn1 = new QPushButton(QStringLiteral("Stop"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(scaled(124), scaled(8), scaled(75), scaled(37));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // The Stop button is the panel's cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, BitBtn1, &QPushButton::click);

    FormCreate(mainform);
    hide();
}

void TStopButtonDlg::FormCreate(QWidget* mainform) {
    mainform_ = mainform;
    if (mainform != nullptr) setParent(mainform);
}

void TStopButtonDlg::FormActivate() {
    const QPoint place(0, toolbarheight_ + 1);
    move(isWindow() && mainform_ != nullptr ? mainform_->mapToGlobal(place) : place);
    raise();
}

TStopButtonDlg* TStopButtonDlg::overmodal(QWidget* modal, QWidget* mainform, int toolbarheight) {
    auto* panel = new TStopButtonDlg(mainform, toolbarheight);
    // A modal window lets input reach only itself and the windows it owns. The window is made
    // afresh for each run: a widget turned from a window into a child and back keeps a stale
    // backing store in this Qt and crashes when next painted.
    panel->setParent(modal, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The keyboard stays with the dialog, where Esc is heard as well.
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    return panel;
}

void TStopButtonDlg::BitBtn1Click() { stoprequested = true; }

void TStopButtonDlg::addmemoline(const std::string& line) {
    Memo1->appendPlainText(QString::fromStdString(line));
}

void TStopButtonDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QFrame::showEvent(event);
}

}  // namespace gravlin
