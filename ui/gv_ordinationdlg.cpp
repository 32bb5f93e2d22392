/*
 * Builds the scaling dialog and runs the iterative metric scaling on the chosen relation. The
 * relation combo is refilled on every activation, but on paint only when its items no longer match
 * graph.rlist, so a repaint keeps the user's choice. OK reads the relation, data kind and
 * Euclidean option from the widgets. It hands them to runmetric, along with a line sink into the
 * memo and a progress bar.
 */
#include "ui/gv_ordinationdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

#include "lib/umessages.h"
#include "network/gv_ordination.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// Button id of "Iterative metric MDS" in the method group. It serves both as the starting choice
// and as the only method OK runs.
constexpr int iterativemetric = 1;

// A titled group of radio buttons numbered from 0 in group, the checked one first given.
QGroupBox* radiogroup(QWidget* parent, const char* name, const char* title,
                      std::initializer_list<const char*> items, int checked, QButtonGroup*& group) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    // Ids follow item order, so callers compare checkedId with an item's position.
    int id = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(QString::fromUtf8(item), box);
        b->setChecked(id == checked);
        group->addButton(b, id++);
        column->addWidget(b);
    }
    return box;
}

}  // namespace

TOrdinationDlg::TOrdinationDlg(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName("OrdinationDlg");
    setWindowTitle(QStringLiteral("Ordination / Scaling"));
    setWindowFlags(Qt::Tool);
    auto* column = new QVBoxLayout(this);
    ComboBox1 = captionedcombo(this, *column, "Select tie variable:", "ComboBox1");
    RadioGroup1 = radiogroup(this, "RadioGroup1", "Treat data as:",
                             {"Similarities (e.g. strength of tie)",
                              "Dissimilarities (e.g., distances)"},
                             0, datakind);
    RadioGroup2 = radiogroup(this, "RadioGroup2", "Scaling method:",
                             {"Gower metric MDS", "Iterative metric MDS", "Non-Metric MDS",
                              "Principal Components"},
                             iterativemetric, method);
    column->addWidget(RadioGroup1);
    column->addWidget(RadioGroup2);
    pTed = new QCheckBox(QStringLiteral("Adjust to nearest Euclidean"), this);
    pTed->setObjectName("pTed");
    pTed->setChecked(true);
    column->addWidget(pTed);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setValue(0);
    column->addWidget(ProgressBar1);
    progress_ = std::make_unique<tqtprogressbar>(ProgressBar1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    column->addWidget(Memo1);
    std::tie(BitBtn1, BitBtn2) = buttonrow(this, *column, "OK", "Close");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runhandler([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { runhandler([this] { close(); }); });
}

TOrdinationDlg::~TOrdinationDlg() = default;

void TOrdinationDlg::updaterelations() {
    fillcombo(*ComboBox1, graph.rlist, nullptr);
}

bool TOrdinationDlg::relationshavechanged() const {
    const std::vector<std::string> items = itemsof(*ComboBox1);
    // A count mismatch settles it; otherwise the names are compared in order, so a rename or a
    // reorder also counts as a change.
    if (int32_t(items.size()) != graph.rlist.count()) return true;
    for (int32_t i = 0; i < graph.rlist.count(); ++i)
        if (items[std::size_t(i)] != graph.rlist[i]) return true;
    return false;
}

// Id 0 is the first item, "Similarities".
bool TOrdinationDlg::similarities() const { return datakind->checkedId() == 0; }

bool TOrdinationDlg::useted() const { return pTed->isChecked(); }

void TOrdinationDlg::FormActivate() { updaterelations(); }

void TOrdinationDlg::FormPaint() {
    if (relationshavechanged()) updaterelations();
}

void TOrdinationDlg::BitBtn1Click() {
    // With no relation in the combo, the index is -1 and nothing runs.
    if (ComboBox1->currentIndex() < 0) return;
    // Combo positions start at 0 and relations at 1, so the first entry gives relnum 1.
    relnum = ComboBox1->currentIndex() + 1;
    // relnum is already set even when the chosen method then turns out not to be built.
    if (method->checkedId() != iterativemetric) {
        messages().box(boxkind::plain, "Not yet implemented.", boxbuttons::ok);
        return;
    }
    // Each line runmetric passes back is appended to the memo; progress goes through the wrapper
    // made in the constructor.
    runmetric(relnum, similarities(), useted(),
              [this](const std::string& line) { Memo1->appendPlainText(QString::fromStdString(line)); },
              progress_.get());
}

void TOrdinationDlg::FormClose() { Memo1->hide(); }

}  // namespace gravlin
