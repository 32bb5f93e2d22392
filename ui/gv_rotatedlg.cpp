/*
 * Builds the floating move tool and wires every button through onclick to a layout call: rotate by
 * the degree text with sign +1 or -1, shift by shiftstep, flip, step the zoom, centre or size. The
 * shift and zoom edits feed setshifttext and setzoomtext as their text changes, so those values
 * are already set when an arrow is pressed. The degree text, by contrast, is read afresh at each
 * rotate click. The starting texts are set after the connections, so they too pass through the
 * setters.
 */
#include "ui/gv_rotatedlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>

#include "network/gv_layoutdlgs.h"

namespace gravlin {

namespace {

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    // With autoDefault off, a focused button does not become the dialog's default, which Enter
    // would press.
    b->setAutoDefault(false);
    return b;
}

// Connects a clicked signal to a handler that is held back while a layout runs.
template <class Button, class Handler>
void onclick(Button* b, QObject* context, Handler handler) {
    // The handler is copied into the connection, and the context object ends the connection when
    // it is destroyed, so handlers capturing this never outlive the dialog.
    QObject::connect(b, &Button::clicked, context, [handler] { runhandler(handler); });
}

}  // namespace

TRotateDlg::TRotateDlg(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName("RotateDlg");
    setWindowTitle(QStringLiteral("Move all points"));
    // As a tool window with the stay-on-top hint, it remains above other windows while the network
    // is moved.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* column = new QVBoxLayout(this);

    auto* rotate = new QGroupBox(QStringLiteral("Rotate"), this);
    auto* rrow = new QHBoxLayout(rotate);
    pdegrees = edit(rotate, "pdegrees");
    // arrowpair returns the two arrows together; std::tie splits them into the two members.
    std::tie(UpDown4Left, UpDown4Right) = arrowpair(rotate, "UpDown4", true);
    ApplyButton = button(rotate, "ApplyButton", "+");
    PlusButton = button(rotate, "PlusButton", "-");
    for (QWidget* w : {static_cast<QWidget*>(pdegrees), static_cast<QWidget*>(UpDown4Left),
                       static_cast<QWidget*>(UpDown4Right), static_cast<QWidget*>(ApplyButton),
                       static_cast<QWidget*>(PlusButton)})
        rrow->addWidget(w);
    column->addWidget(rotate);

    auto* shift = new QGroupBox(QStringLiteral("Shift Network"), this);
    auto* sgrid = new QGridLayout(shift);
    pshiftamt = edit(shift, "pshiftamt");
    std::tie(UpDown2Up, UpDown2Down) = arrowpair(shift, "UpDown2", false);
    std::tie(UpDown3Left, UpDown3Right) = arrowpair(shift, "UpDown3", true);
    // The arrows form a cross around the empty cell at row 1, column 2, with the amount edit
    // leftmost in the middle row.
    sgrid->addWidget(pshiftamt, 1, 0);
    sgrid->addWidget(UpDown2Up, 0, 2);
    sgrid->addWidget(UpDown3Left, 1, 1);
    sgrid->addWidget(UpDown3Right, 1, 3);
    sgrid->addWidget(UpDown2Down, 2, 2);
    column->addWidget(shift);

    auto* flip = new QGroupBox(QStringLiteral("Flip"), this);
    auto* frow = new QHBoxLayout(flip);
    BitBtn1 = button(flip, "BitBtn1", "Top to bottom");
    BitBtn2 = button(flip, "BitBtn2", "Left to right");
    frow->addWidget(BitBtn1);
    frow->addWidget(BitBtn2);
    column->addWidget(flip);

    auto* zoom = new QGroupBox(QStringLiteral("Zoom"), this);
    auto* zrow = new QHBoxLayout(zoom);
    pzoomratio = edit(zoom, "pzoomratio");
    std::tie(UpDown1Left, UpDown1Right) = arrowpair(zoom, "UpDown1", true);
    zrow->addWidget(pzoomratio);
    zrow->addWidget(UpDown1Left);
    zrow->addWidget(UpDown1Right);
    column->addWidget(zoom);

    auto* autobox = new QGroupBox(QStringLiteral("Auto"), this);
    auto* arow = new QHBoxLayout(autobox);
    BitBtn3 = button(autobox, "BitBtn3", "Center");
    BitBtn4 = button(autobox, "BitBtn4", "Size");
    arow->addWidget(BitBtn3);
    arow->addWidget(BitBtn4);
    column->addWidget(autobox);

    onclick(ApplyButton, this, [this] { ApplyButtonClick(); });
    // Each arrow repeats a button: the left arrow rotates with sign +1 like "+", and the right
    // arrow with -1 like "-".
    onclick(UpDown4Left, this, [this] { ApplyButtonClick(); });
    onclick(PlusButton, this, [this] { PlusButtonClick(); });
    onclick(UpDown4Right, this, [this] { PlusButtonClick(); });
    // Up passes -shiftstep as the y change and down passes +shiftstep; left and right do the same
    // for x.
    onclick(UpDown2Up, this, [] { shiftnodes(0, -shiftstep); });
    onclick(UpDown2Down, this, [] { shiftnodes(0, shiftstep); });
    onclick(UpDown3Left, this, [] { shiftnodes(-shiftstep, 0); });
    onclick(UpDown3Right, this, [] { shiftnodes(shiftstep, 0); });
    onclick(BitBtn1, this, [] { fliptopbottom(); });
    onclick(BitBtn2, this, [] { flipleftright(); });
    onclick(UpDown1Left, this, [] { zoomstep(false); });
    onclick(UpDown1Right, this, [] { zoomstep(true); });
    onclick(BitBtn3, this, [] { centernodes(); });
    onclick(BitBtn4, this, [] { sizenodes(); });
    connect(pshiftamt, &QLineEdit::textChanged, this,
            [](const QString& t) { runhandler([&t] { setshifttext(t.toStdString()); }); });
    connect(pzoomratio, &QLineEdit::textChanged, this,
            [](const QString& t) { runhandler([&t] { setzoomtext(t.toStdString()); }); });

    // The degree edit has no change handler, so its text matters only when a rotate control is
    // clicked.
    pdegrees->setText(QStringLiteral("10"));
    pshiftamt->setText(QStringLiteral("10"));
    pzoomratio->setText(QStringLiteral("0.10"));
    // Opens at x 1, y 50, near the left edge.
    move(1, 50);
}

// The degree text is passed unparsed, with sign +1 here and -1 below.
void TRotateDlg::ApplyButtonClick() { rotatebytext(pdegrees->text().toStdString(), 1); }

void TRotateDlg::PlusButtonClick() { rotatebytext(pdegrees->text().toStdString(), -1); }

// Moves x by +shiftstep, the same change UpDown3Right makes.
void TRotateDlg::pShiftLeftButtonClick() { shiftnodes(shiftstep, 0); }

// Moves x by -shiftstep, as UpDown3Left does.
void TRotateDlg::pShiftRightButtonClick() { shiftnodes(-shiftstep, 0); }

// Moves y by +shiftstep, as UpDown2Down does.
void TRotateDlg::pShiftUpButtonClick() { shiftnodes(0, shiftstep); }

// Moves y by -shiftstep, as UpDown2Up does.
void TRotateDlg::pShiftDownButtonClick() { shiftnodes(0, -shiftstep); }

// zoomstep(true), as UpDown1Right; SpeedButton5Click below matches UpDown1Left.
void TRotateDlg::SpeedButton6Click() { zoomstep(true); }

void TRotateDlg::SpeedButton5Click() { zoomstep(false); }

}  // namespace gravlin
