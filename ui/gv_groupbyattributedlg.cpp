#include "ui/gv_groupbyattributedlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "lib/utsmat.h"
#include "network/gv_grouplayouts.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

TGroupByAttributeDlg::TGroupByAttributeDlg(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName("GroupByAttributeDlg");
    setWindowTitle(QStringLiteral("Group by Categorical Attribute"));
    setWindowFlags(Qt::Tool);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Attribute to group by:"), this));
    attrib = new QComboBox(this);
    attrib->setObjectName("attrib");
    column->addWidget(attrib);
    column->addWidget(new QLabel(QStringLiteral("Scrunch Factor:"), this));
    ScrunchFactor = new QLineEdit(QStringLiteral("4"), this);
    ScrunchFactor->setObjectName("ScrunchFactor");
    ScrunchFactor->setToolTip(QStringLiteral("The larger the value, the more tightly groups will be clustered"));
    column->addWidget(ScrunchFactor);
    auto* row = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Go!"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("Quit"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setAutoDefault(false);
    row->addStretch();
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    column->addLayout(row);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runhandler([this] { run(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { runhandler([this] { close(); }); });
}

void TGroupByAttributeDlg::FormActivate() { fillcombo(*attrib, graph.alist, "Select:"); }

void TGroupByAttributeDlg::run() {
    // The prompt is shown in place of a choice; it names no attribute.
    const std::string name = attrib->currentIndex() < 0 ? "Select:" : attrib->currentText().toStdString();
    tsmat configuration;
    rungroupbycategory(name, ScrunchFactor->text().toStdString(), configuration);
}

}  // namespace gravlin
