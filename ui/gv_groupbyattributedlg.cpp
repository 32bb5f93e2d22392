/*
 * Lays out the graph by pulling together nodes that share a value of a categorical attribute. Each
 * activation refills the attribute combo from graph.alist, with a "Select:" prompt and nothing
 * chosen. Go! passes the chosen name and the scrunch factor text to rungroupbycategory, and Quit
 * closes the window; both go through runhandler.
 */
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
    // Makes it a tool window rather than a modal dialog, so the graph stays usable while it is
    // open.
    setWindowFlags(Qt::Tool);
    auto* column = new QVBoxLayout(this);
    attrib = captionedcombo(this, *column, "Attribute to group by:", "attrib");
    column->addWidget(new QLabel(QStringLiteral("Scrunch Factor:"), this));
    // The factor stays text here and is handed to rungroupbycategory unparsed.
    ScrunchFactor = new QLineEdit(QStringLiteral("4"), this);
    ScrunchFactor->setObjectName("ScrunchFactor");
    ScrunchFactor->setToolTip(QStringLiteral("The larger the value, the more tightly groups will be clustered"));
    column->addWidget(ScrunchFactor);
    std::tie(BitBtn1, BitBtn2) = buttonrow(this, *column, "Go!", "Quit");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runhandler([this] { run(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { runhandler([this] { close(); }); });
}

void TGroupByAttributeDlg::FormActivate() { fillcombo(*attrib, graph.alist, "Select:"); }

void TGroupByAttributeDlg::run() {
    // The prompt is shown in place of a choice; it names no attribute.
    const std::string name = attrib->currentIndex() < 0 ? "Select:" : attrib->currentText().toStdString();
    // A fresh configuration for each run; nothing in this dialog reads it afterwards.
    tsmat configuration;
    rungroupbycategory(name, ScrunchFactor->text().toStdString(), configuration);
}

}  // namespace gravlin
