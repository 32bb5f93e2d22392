/*
 * Adds a right-aligned OK and Cancel row; only Cancel is connected here, and the caller connects
 * the returned OK button itself.
 */
#include "ui/dialogbuttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace gravlin {

QPushButton* addokcancel(QDialog& dialog, QBoxLayout& column) {
    auto* row = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right edge.
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    row->addWidget(ok);
    row->addWidget(cancel);
    column.addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return ok;
}

}  // namespace gravlin
