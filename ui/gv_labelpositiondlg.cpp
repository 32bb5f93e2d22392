/*
 * Modal dialog that edits the horizontal and vertical label offsets. The constructor registers the
 * dialog in the global Labelpositiondlg, and the destructor clears it only if it still points
 * here. execute records the mode, seeds both edits from labelgapx and labelgapy, and runs exec. OK
 * hands the raw texts to setdefaultlabelposition or setlabelposition. The dialog accepts only when
 * that call returns true, so a rejected entry leaves it open. Cancel rejects.
 */
#include "ui/gv_labelpositiondlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "network/gv_commands.h"
#include "network/utgraph2.h"
#include "ui/dialogparts.h"

namespace gravlin {

Tlabelpositiondlg* Labelpositiondlg = nullptr;

Tlabelpositiondlg::Tlabelpositiondlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("labelpositiondlg"));
    Labelpositiondlg = this;
    setWindowTitle(QStringLiteral("Label Position"));
    // Fixed size; the children are placed by absolute coordinates rather than a layout.
    setFixedSize(scaled(260), scaled(190));
    LabeledEdit1 = labelededit(this, "LabeledEdit1", "Horizontal offset:", "", 16, 12, 140);
    LabeledEdit2 = labelededit(this, "LabeledEdit2", "Vertical offset:", "", 16, 60, 140);
    SaveAsDefault = new QCheckBox(QStringLiteral("Save as default"), this);
    SaveAsDefault->setObjectName(QStringLiteral("SaveAsDefault"));
    SaveAsDefault->setGeometry(scaled(16), scaled(112), scaled(200), scaled(20));
    OKBtn = designbutton(this, "OKBtn", "OK", 16, 148);
    OKBtn->setDefault(true);
    QPushButton* cancel = designbutton(this, "CancelBtn", "Cancel", 104, 148);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
}

Tlabelpositiondlg::~Tlabelpositiondlg() {
    if (Labelpositiondlg == this) Labelpositiondlg = nullptr;
}

bool Tlabelpositiondlg::execute(bool asdefault) {
    // Must be set before exec, since OKBtnClick reads it while the dialog is open.
    asdefault_ = asdefault;
    LabeledEdit1->setText(QString::number(labelgapx));
    LabeledEdit2->setText(QString::number(labelgapy));
    return exec() == QDialog::Accepted;
}

void Tlabelpositiondlg::OKBtnClick() {
    const std::string x = LabeledEdit1->text().toStdString();
    const std::string y = LabeledEdit2->text().toStdString();
    // In default mode the Save as default box is ignored.
    const bool taken = asdefault_ ? setdefaultlabelposition(x, y)
                                  : setlabelposition(x, y, SaveAsDefault->isChecked());
    // On false the dialog stays open for another try.
    if (taken) accept();
}

}  // namespace gravlin
