/*
 * Builds the factions panel as a framed child of the main window with fixed, scaled geometry, and
 * runs the factions analysis from it. Go! reads the group count and the priority and streams each
 * result line from runfactions into Memo1. It then tells the tresultlog, which showdocked later
 * consults to decide whether to empty the memo. The event filter turns a mouse release on the
 * count field into pNGroupsClick.
 */
#include "ui/gv_factionsdlg.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QToolBar>
#include <QToolButton>
#include <string>

#include "lib/uruntime.h"
#include "network/gv_factions.h"
#include "ui/dialogparts.h"
#include "ui/layoutforms.h"
#include "ui/gv_mainform.h"

namespace gravlin {

// Built without a parent and reparented at the end when mainform is given; with a null mainform it
// stays a top-level widget, hidden until shown.
TFactionsDlg::TFactionsDlg(QWidget* mainform) : QFrame(nullptr) {
    setObjectName("FactionsDlg");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setFixedSize(scaled(281), scaled(265));

    auto* caption = new QLabel(QStringLiteral("Factions"), this);
    caption->setObjectName("Caption");
    caption->setGeometry(scaled(8), scaled(4), scaled(240), scaled(20));
    CloseButton = new QToolButton(this);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setText(QStringLiteral("\u00d7"));
    CloseButton->setGeometry(scaled(254), scaled(4), scaled(20), scaled(20));
    // Closing only hides, so the memo and the entered count survive until the next showdocked.
    connect(CloseButton, &QToolButton::clicked, this, &QWidget::hide);

    auto* label = new QLabel(QStringLiteral("No. of groups desired:"), this);
    label->setGeometry(scaled(8), scaled(32), scaled(156), scaled(21));
    pNGroups = new QLineEdit(QStringLiteral("2"), this);
    pNGroups->setObjectName("pNGroups");
    pNGroups->setGeometry(scaled(166), scaled(32), scaled(34), scaled(21));
    // Lets eventFilter see mouse releases on the count field.
    pNGroups->installEventFilter(this);
    label->setBuddy(pNGroups);

    Button1 = new QPushButton(QStringLiteral("Go!"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(scaled(206), scaled(30), scaled(67), scaled(25));
    connect(Button1, &QPushButton::clicked, this, [this] { runhandler([this] { Button1Click(); }); });

    GroupBox1 = new QGroupBox(QStringLiteral("Priority"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(scaled(8), scaled(62), scaled(265), scaled(45));
    RadioButton1 = new QRadioButton(QStringLiteral("Speed"), GroupBox1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setGeometry(scaled(8), scaled(18), scaled(100), scaled(20));
    // The two buttons share GroupBox1, so they exclude each other; only pquality is read, and
    // Speed simply means pquality is unchecked.
    RadioButton1->setChecked(true);
    pquality = new QRadioButton(QStringLiteral("Quality"), GroupBox1);
    pquality->setObjectName("pquality");
    pquality->setGeometry(scaled(130), scaled(18), scaled(100), scaled(20));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(scaled(8), scaled(114), scaled(265), scaled(143));

    // Bound to Memo1, so it must come after the memo exists.
    log_ = std::make_unique<tresultlog>(*Memo1);
    if (mainform != nullptr) setParent(mainform);
    hide();
}

void TFactionsDlg::Button1Click() {
    const int32_t k = strtoint(pNGroups->text().toStdString());
    runfactions(k, pquality->isChecked(), [this](const std::string& line) {
        Memo1->appendPlainText(QString::fromStdString(line));
    });
    // Called after all lines are appended, so the log's record covers the whole run.
    log_->written();
    pNGroups->setFocus();
}

void TFactionsDlg::pNGroupsClick() {
    pNGroups->setFocus();
}

void TFactionsDlg::showdocked() {
    // qobject_cast gives null when the parent is missing or is not the main form, and the panel
    // then goes to the top (0).
    const auto* main = qobject_cast<const TMainForm*>(parentWidget());
    // Just below the tool bar, which sits under the menu bar.
    const int top =
        main != nullptr && main->ToolBar1 != nullptr ? main->ToolBar1->geometry().bottom() + 1 : 0;
    move(1, top);
    // Checked before show, so stale lines are never visible.
    log_->clearifstale();
    show();
    raise();
    pNGroups->setFocus();
}

bool TFactionsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pNGroups && event->type() == QEvent::MouseButtonRelease) pNGroupsClick();
    // Returning the base result lets the release still reach pNGroups, so the click also behaves
    // normally in the field.
    return QFrame::eventFilter(watched, event);
}

}  // namespace gravlin
