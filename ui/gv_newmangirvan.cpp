/*
 * Builds the Girvan-Newman clustering dialog and runs the clustering when Run is pressed. The
 * constructor lays out two labelled edits for the cluster range, the Run and Done buttons, the
 * memo, and a hidden radio group. Run reads the edits and passes gravlin::runng a callback that
 * appends each log line to the memo. The tresultlog around the memo is marked written after each
 * run, and the next show clears the log if it has gone stale.
 */
#include "ui/gv_newmangirvan.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTextCursor>
#include <cmath>
#include <stdexcept>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/ug2girvannewman.h"
#include "ui/dialogparts.h"
#include "ui/layoutforms.h"

namespace gravlin {

namespace {

// An edit with its caption on the left, as one labelled edit.
QLineEdit* labelededit(QWidget* parent, const char* name, const char* caption, const char* text,
                       int top) {
    // Everything is placed in scaled units inside the parent: the caption spans x 12 to 100 and
    // the edit starts at 104, so tops of 24 and 56 give the Minimum and Maximum rows 32 units
    // apart.
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(scaled(12), scaled(top), scaled(88), scaled(21));
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(name);
    edit->setGeometry(scaled(104), scaled(top), scaled(57), scaled(21));
    label->setBuddy(edit);
    return edit;
}

// The edit's text as an integer, by the strict conversion.
int32_t integerof(const QLineEdit* edit) {
    return strtoint(edit->text().toStdString());
}

}  // namespace

TNewmanGirvan::TNewmanGirvan(QWidget* parent) : QDialog(parent) {
    setObjectName("NewmanGirvan");
    setWindowTitle(QStringLiteral("Girvan-Newman Clustering"));
    setWindowFlags(Qt::Tool);
    resize(scaled(396), scaled(291));

    GroupBox1 = new QGroupBox(QStringLiteral("# of Clusters Desired"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(scaled(8), scaled(8), scaled(172), scaled(89));
    pMinimum = labelededit(GroupBox1, "pMinimum", "Minimum: ", "2", 24);
    pMaximum = labelededit(GroupBox1, "pMaximum", "Maximum: ", "10", 56);

    BitBtn1 = new QPushButton(QStringLiteral("Run"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(scaled(192), scaled(16), scaled(75), scaled(25));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runhandler([this] { BitBtn1Click(); }); });

    BitBtn2 = new QPushButton(QStringLiteral("Done"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(scaled(192), scaled(56), scaled(75), scaled(25));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(scaled(8), scaled(104), scaled(380), scaled(179));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    RadioGroup1 = new QGroupBox(QStringLiteral("Type of Data:"), this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(scaled(264), scaled(8), scaled(121), scaled(89));
    int top = 18;
    // top starts at 18 and grows by 22, so the buttons sit at 18, 40 and 62, and only the first,
    // Adjacency, passes top == 18 and starts checked.
    for (const char* item : {"Adjacency", "Strengths", "Distances"}) {
        auto* button = new QRadioButton(QString::fromUtf8(item), RadioGroup1);
        button->setGeometry(scaled(8), scaled(top), scaled(105), scaled(20));
        button->setChecked(top == 18);
        top += 22;
    }
    RadioGroup1->hide();
    log_ = std::make_unique<tresultlog>(*Memo1);
}

void TNewmanGirvan::showEvent(QShowEvent* event) {
    // The staleness check runs before the base showEvent, so an old log is gone before the dialog
    // appears.
    log_->clearifstale();
    QDialog::showEvent(event);
}

void TNewmanGirvan::BitBtn1Click() {
    Memo1->clear();
    const int32_t nmin = integerof(pMinimum);
    const int32_t nmax = integerof(pMaximum);
    const bool finished = runng(nmin, nmax);
    // A stopped run is also marked written, but only a finished run gets the colouring note.
    log_->written();
    if (!finished) return;
    addline(" ");
    addline(
        "Nodes automatically colored according to partition with fewest groups. To color nodes "
        "by partitions with more groups, open the Node Color window.");
    // Moves the caret back to the start, because appending leaves the memo scrolled to the last
    // line.
    Memo1->moveCursor(QTextCursor::Start);
}

bool TNewmanGirvan::runng(int32_t nmin, int32_t nmax) {
    // The call names gravlin::runng explicitly, because an unqualified runng inside the class
    // would find this member and call itself.
    return gravlin::runng(nmin, nmax, [this](const std::string& line) { addline(line); });
}

void TNewmanGirvan::addline(const std::string& line) {
    Memo1->appendPlainText(QString::fromStdString(line));
}

}  // namespace gravlin
