/*
 * A modal question dialog: a bold prompt label above a one-line text field, with Ok and Cancel
 * buttons pushed right beneath them. Ok accepts and Cancel rejects the dialog, and each time it is
 * shown the field empties and focus goes to Ok.
 */
#include "platform/askstringform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace gravlin {

namespace {

// A button owned by owner, with the style's standard icon and name as both its caption and its
// object name.
QPushButton* makebutton(QWidget* owner, const char* name, QStyle::StandardPixmap icon) {
    auto* button =
        new QPushButton(owner->style()->standardIcon(icon), QString::fromLatin1(name), owner);
    button->setObjectName(name);
    return button;
}

}  // namespace

TAskStringForm::TAskStringForm(QWidget* parent)
    : QDialog(parent),
      Prompt(new QLabel(QStringLiteral("Prompt:"), this)),
      Response(new QLineEdit(this)),
      Ok(makebutton(this, "Ok", QStyle::SP_DialogOkButton)),
      Cancel(makebutton(this, "Cancel", QStyle::SP_DialogCancelButton)) {
    setWindowTitle(QStringLiteral("Question"));
    Prompt->setObjectName("Prompt");
    Response->setObjectName("Response");
    QFont bold = Prompt->font();
    bold.setBold(true);
    Prompt->setFont(bold);
    // Enter anywhere answers Ok, as Esc answers Cancel through the dialog's reject.
    Ok->setDefault(true);
    // Cancel never becomes default on taking focus, so Enter still reaches Ok.
    Cancel->setAutoDefault(false);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    // Built on this, the column becomes the dialog's layout and takes ownership of the button row
    // when it is added.
    auto* column = new QVBoxLayout(this);
    column->addWidget(Prompt);
    column->addWidget(Response);
    column->addStretch();
    column->addLayout(buttons);
    resize(442, 138);
}

void TAskStringForm::showEvent(QShowEvent* event) {
    // Clearing on every show means a reused dialog never offers the previous answer.
    Response->clear();
    Ok->setFocus();
    QDialog::showEvent(event);
}

}  // namespace gravlin
