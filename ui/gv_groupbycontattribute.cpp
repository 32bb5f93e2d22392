/*
 * Modal dialog that lays out the graph by grouping nodes that lie close on a continuous attribute.
 * The combo is refilled from graph.alist on activation. Go! runs rungroupbycontinuous and then
 * accepts, and Quit rejects; both go through runhandler.
 */
#include "ui/gv_groupbycontattribute.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "lib/utsmat.h"
#include "network/gv_grouplayouts.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

Tgroupbycontattribute::Tgroupbycontattribute(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName("groupbycontattribute");
    setWindowTitle(QStringLiteral("Group by Continuous Attribute"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    attrib = captionedcombo(this, *column, "Continuous attribute to group by:", "attrib");
    std::tie(BitBtn1, BitBtn2) = buttonrow(this, *column, "Go!", "Quit");
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        runhandler([this] {
            run();
            // Reached only after run returns. If run throws, accept is skipped and the dialog
            // stays open.
            accept();
        });
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { runhandler([this] { reject(); }); });
}

void Tgroupbycontattribute::FormActivate() { fillcombo(*attrib, graph.alist, "Select:"); }

void Tgroupbycontattribute::run() {
    // With nothing chosen, the prompt text itself is passed as the attribute name.
    const std::string name = attrib->currentIndex() < 0 ? "Select:" : attrib->currentText().toStdString();
    tsmat configuration;
    rungroupbycontinuous(name, configuration);
}

}  // namespace gravlin
