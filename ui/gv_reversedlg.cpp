/*
 * Shows the network's relation names in a multi-select list and, after OK, passes the chosen
 * relation numbers to reversevalues. execute refills the list before each opening, which also
 * clears any earlier selection. Cancel returns false and changes nothing.
 */
#include "ui/gv_reversedlg.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "network/gv_commands.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "ui/dialogbuttons.h"

namespace gravlin {

Treversedlg* Reversedlg = nullptr;

Treversedlg::Treversedlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reversedlg"));
    // The global points at the newest instance; the destructor clears it only for that one.
    Reversedlg = this;
    setWindowTitle(QStringLiteral(" Reverse values"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Select relations to reverse:"), this));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // MultiSelection lets each click toggle a row without a modifier key.
    ListBox1->setSelectionMode(QAbstractItemView::MultiSelection);
    column->addWidget(ListBox1);
    for (const char* line : {"Note:", "The REVERSE procedure ", "only applies to valued ",
                             "relations."})
        column->addWidget(new QLabel(QString::fromUtf8(line), this));
    OKBtn = addokcancel(*this, *column);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

Treversedlg::~Treversedlg() {
    if (Reversedlg == this) Reversedlg = nullptr;
}

void Treversedlg::fill() {
    ListBox1->clear();
    for (int32_t r = 0; r < graph.rlist.count(); ++r)
        ListBox1->addItem(QString::fromStdString(graph.rlist[r]));
}

std::vector<int32_t> Treversedlg::selectedrelations() const {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected()) out.push_back(i + 1);
    return out;
}

bool Treversedlg::execute() {
    fill();
    if (exec() != QDialog::Accepted) return false;
    reversevalues(selectedrelations());
    return true;
}

}  // namespace gravlin
