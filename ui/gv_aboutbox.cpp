#include "ui/gv_aboutbox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "network/gv_registry.h"
#include "ui/formevents.h"
#include "ui/toolwindow.h"

namespace gravlin {

namespace {

QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

TAboutBoxDlg::TAboutBoxDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBoxDlg"));
    setWindowTitle(QStringLiteral("About"));
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ProgramIcon = label(this, "ProgramIcon", "");
    // FormCreate scales the pixmap to this size, so it must be fixed before FormCreate runs.
    ProgramIcon->setFixedSize(scaled(40), scaled(40));
    auto* names = new QVBoxLayout;
    ProductName = label(this, "ProductName", "Gravlin");
    Version = label(this, "Version", "");
    Copyright = label(this, "Copyright", "Vantorel");
    Comments = label(this, "Comments", "Visual network analysis software");
    for (QLabel* l : {ProductName, Version, Copyright, Comments}) names->addWidget(l);
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addLayout(names, 1);
    column->addLayout(top);
    ReleaseLabel = label(this, "ReleaseLabel", "Release for Linux");
    column->addWidget(ReleaseLabel);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral(
        "Gravlin draws social networks, lays them out, transforms them and analyses them."));
    column->addWidget(Memo1, 1);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    column->addWidget(OKButton, 0, Qt::AlignHCenter);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Design size 370 x 280, 296 x 224 logical pixels at scaled's 0.8.
    resize(scaled(370), scaled(280));
    FormCreate();
    // As a child of the dialog the watch is deleted with it.
    new tactivationwatch(this, [this] { guardedcommand([this] { FormActivate(); }); });
}

void TAboutBoxDlg::FormCreate() {
    const QIcon icon = QApplication::windowIcon();
    // A null window icon leaves the label empty.
    if (!icon.isNull()) ProgramIcon->setPixmap(icon.pixmap(ProgramIcon->size()));
}

void TAboutBoxDlg::FormActivate() {
    Version->setText(QString::fromStdString(getversiontext(programpath())));
}

}  // namespace gravlin
