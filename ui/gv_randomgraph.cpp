/*
 * Builds the random network dialog and keeps its figures consistent through trandomfigures. Every
 * edit change and link-type click, run through guarded, copies all four texts and the link type
 * into figures_. randomgraphfigures then recomputes from the figure that changed, and the tie,
 * density and degree texts are written back. The code of the edit typed stays in figures_.last, so
 * a node-count change or a link-type click recomputes from the figure typed last. OK closes the
 * dialog, then builds the network from the node and tie counts.
 */
#include "ui/gv_randomgraph.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "lib/unumtext.h"

namespace gravlin {

Trandomgraphfrm* randomgraphfrm = nullptr;

namespace {

// Leaves an edit alone when it already shows the text, so the field being typed in is not
// rewritten under the cursor.
void showtext(QLineEdit& edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit.text() == shown) return;
    // Written figures trigger no further recomputation.
    const QSignalBlocker blocker(edit);
    edit.setText(shown);
}

}  // namespace

Trandomgraphfrm::Trandomgraphfrm(QWidget* parent) : tformdialog(parent) {
    setObjectName(QStringLiteral("randomgraphfrm"));
    // Set at construction; the destructor clears it only while it still points here.
    randomgraphfrm = this;
    setWindowTitle(QStringLiteral("Create Random Network"));
    resize(scaled(330), scaled(300));
    auto* label = new QLabel(QStringLiteral("Type of Network:"), this);
    label->setGeometry(scaled(8), scaled(8), scaled(150), scaled(16));
    TypeOfNetwork = new QComboBox(this);
    TypeOfNetwork->setObjectName(QStringLiteral("TypeOfNetwork"));
    TypeOfNetwork->addItem(QStringLiteral("Erdos-Renyi"));
    TypeOfNetwork->setGeometry(scaled(8), scaled(26), scaled(150), scaled(24));
    label->setBuddy(TypeOfNetwork);
    // The four edits are stacked at x 8, 46 apart: 60, 106, 152 and 198.
    pNumNodes = labelededit(this, "pNumNodes", "Number of Nodes:", "10", 8, 60, 150);
    pNumTies = labelededit(this, "pNumTies", "Number of Ties:", "10", 8, 106, 150);
    pDensity = labelededit(this, "pDensity", "Density:", "0", 8, 152, 150);
    pAverageDegree = labelededit(this, "pAverageDegree", "Average Degree:", "0", 8, 198, 150);
    linktype = new tradiogroup(QStringLiteral("Type of Link:"), {"Undirected", "Directed"}, 0, 1,
                               this);
    linktype->setObjectName(QStringLiteral("linktype"));
    linktype->setGeometry(scaled(176), scaled(60), scaled(140), scaled(76));
    Undirected = linktype->button(0);
    Undirected->setObjectName(QStringLiteral("Undirected"));
    Directed = linktype->button(1);
    Directed->setObjectName(QStringLiteral("Directed"));
    OkBtn = designbutton(this, "OkBtn", "OK", 208, 250);
    OkBtn->setDefault(true);

    // textChanged also fires on programmatic setText, which is why showtext blocks signals before
    // writing.
    const auto onedit = [this](QLineEdit* edit, void (Trandomgraphfrm::*handler)()) {
        connect(edit, &QLineEdit::textChanged, this, [this, handler] {
            guarded([this, handler] { (this->*handler)(); });
        });
    };
    onedit(pNumNodes, &Trandomgraphfrm::pNumNodesChange);
    onedit(pNumTies, &Trandomgraphfrm::pNumTiesChange);
    onedit(pDensity, &Trandomgraphfrm::pDensityChange);
    onedit(pAverageDegree, &Trandomgraphfrm::pAverageDegreeChange);
    connect(linktype, &tradiogroup::clicked, this,
            [this] { guarded([this] { keepinstep(figures_.last); }); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { guarded([this] { OkBtnClick(); }); });
}

Trandomgraphfrm::~Trandomgraphfrm() {
    if (randomgraphfrm == this) randomgraphfrm = nullptr;
}

void Trandomgraphfrm::FormActivate() {
    // After activation no figure counts as typed.
    figures_.last = 0;
}

void Trandomgraphfrm::pNumTiesChange() { keepinstep(2); }
void Trandomgraphfrm::pDensityChange() { keepinstep(3); }
void Trandomgraphfrm::pAverageDegreeChange() { keepinstep(4); }
void Trandomgraphfrm::pNumNodesChange() { keepinstep(figures_.last); }

void Trandomgraphfrm::keepinstep(int32_t edited) {
    // All four texts are read on every change, because the recomputation uses them together.
    figures_.nodes = pNumNodes->text().toStdString();
    figures_.ties = pNumTies->text().toStdString();
    figures_.density = pDensity->text().toStdString();
    figures_.degree = pAverageDegree->text().toStdString();
    figures_.directed = Directed->isChecked();
    // edited is 2, 3 or 4 for the edit typed, or figures_.last for a node-count or link-type
    // change.
    randomgraphfigures(figures_, edited);
    // The node count is never written back; it is always taken as typed.
    showtext(*pNumTies, figures_.ties);
    showtext(*pDensity, figures_.density);
    showtext(*pAverageDegree, figures_.degree);
}

void Trandomgraphfrm::OkBtnClick() {
    // Accepts first, so the dialog closes even when a count does not parse.
    accept();
    int32_t n = 0, t = 0;
    // Any nonzero result skips the build.
    if (parseinteger(pNumNodes->text().toStdString(), n, false, 0) != 0) return;
    if (parseinteger(pNumTies->text().toStdString(), t, false, 0) != 0) return;
    randomgraph(n, t, Directed->isChecked());
}

}  // namespace gravlin
