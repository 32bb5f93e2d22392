/*
 * Builds the spring-embedding options dialog: a form of three choice lists and two text edits
 * whose starting indices and texts come from a default-constructed tspringoptions, with OK and
 * Cancel closing it through accept and reject. FormActivate later refreshes the two edits and the
 * proximity choice from a tspringoptions on which activate() has been called. The criteria and
 * starting-configuration lists keep whatever they already hold.
 */
#include "ui/gv_mdsdlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "network/gv_layoutdlgs.h"

namespace gravlin {

namespace {

// Makes a combo box owned by parent, with the given object name and with items added in list
// order, so an item's index equals its position in the list. Each item is read as UTF-8.
QComboBox* combo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const char* item : items) c->addItem(QString::fromUtf8(item));
    return c;
}

}  // namespace

TMdsDlg::TMdsDlg(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName("MdsDlg");
    setWindowTitle(QStringLiteral("Spring Embedding"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);

    // The default options give the first index of each list and the first edit texts, so
    // start.criteria must lie in 0..2 and start.startingconfig in 0..1 to match the lists below.
    const tspringoptions start;
    pCriteria = combo(this, "pCriteria",
                      {"Distances only", "Distances + Node Repulsion",
                       "Distances + N.R. + Equal Edge Lengths"});
    pCriteria->setCurrentIndex(start.criteria);
    pstartingconfig = combo(this, "pstartingconfig", {"Current positions", "Gower scaling"});
    pstartingconfig->setCurrentIndex(start.startingconfig);
    pMaxit = new QLineEdit(QString::fromStdString(start.maxit), this);
    pMaxit->setObjectName("pMaxit");
    pcompdist = new QLineEdit(QString::fromStdString(start.compdist), this);
    pcompdist->setObjectName("pcompdist");
    // No index is set for this list here; a QComboBox selects its first item when items are first
    // added, so it shows index 0 until FormActivate runs.
    pProximities = combo(this, "pProximities", {"geodesic distances", "squared geodesic distances"});
    // Rows without a label take the full width of the form.
    form->addRow(pCriteria);
    form->addRow(pstartingconfig);
    form->addRow(QStringLiteral("No. of iterations:"), pMaxit);
    form->addRow(QStringLiteral("Distance between components:"), pcompdist);
    form->addRow(pProximities);

    // The pair returned by buttonrow is unpacked into the two button members, which the connects
    // below need.
    std::tie(OKBtn, CancelBtn) = buttonrow(this, *column, "OK", "Cancel", "OKBtn", "CancelBtn");
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TMdsDlg::FormActivate() {
    tspringoptions options;
    // The fields are read only after activate(), so the edits show what it leaves in the options,
    // not the constructor's defaults.
    options.activate();
    pcompdist->setText(QString::fromStdString(options.compdist));
    pMaxit->setText(QString::fromStdString(options.maxit));
    pProximities->setCurrentIndex(options.proximities);
}

}  // namespace gravlin
