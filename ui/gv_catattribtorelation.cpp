/*
 * Builds the tool window that turns a categorical attribute into a new relation. Choosing an
 * attribute rewrites the relation name to "Same " plus the attribute's text, and the user may edit
 * it before pressing Go!. Go! hands the chosen attribute and the typed name to cattribtorelation
 * and leaves the window open. The instance is stored in the global pointer, which the destructor
 * clears only while it still names this window.
 */
#include "ui/gv_catattribtorelation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "network/gv_transform.h"

namespace gravlin {

TCatAttribToRelation* CatAttribToRelation = nullptr;

TCatAttribToRelation::TCatAttribToRelation(QWidget* parent) : tformdialog(parent) {
    setObjectName(QStringLiteral("CatAttribToRelation"));
    CatAttribToRelation = this;
    setWindowTitle(QStringLiteral("CatAttribToRelation"));
    // Qt::Tool gives it a tool window's frame, floating over its parent rather than as an ordinary
    // dialog.
    setWindowFlags(Qt::Tool);
    resize(scaled(330), scaled(150));
    auto* label = new QLabel(QStringLiteral("Attribute to base similarity on:"), this);
    label->setGeometry(scaled(8), scaled(8), scaled(232), scaled(16));
    attrib = attributecombo(this, "attrib");
    attrib->setGeometry(scaled(8), scaled(26), scaled(232), scaled(24));
    label->setBuddy(attrib);
    // activated fires only on a user's choice, not when FormActivate refills the list, so a refill
    // never overwrites a typed name.
    connect(attrib, &QComboBox::activated, this, [this] { guarded([this] { attribChange(); }); });
    Relation = labelededit(this, "Relation", "Name of relation to create:", "Same", 8, 64, 232);
    BitBtn1 = designbutton(this, "BitBtn1", "Go!", 244, 24);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { run(); }); });
    BitBtn2 = designbutton(this, "BitBtn2", "Quit", 244, 82);
    // With auto-default off, Enter triggers Go! (the default button) rather than Quit.
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

TCatAttribToRelation::~TCatAttribToRelation() {
    if (CatAttribToRelation == this) CatAttribToRelation = nullptr;
}

void TCatAttribToRelation::FormActivate() {
    fillattributes(*attrib, false);
}

void TCatAttribToRelation::attribChange() {
    Relation->setText(QStringLiteral("Same ") + attrib->currentText());
}

void TCatAttribToRelation::run() {
    // The name is passed exactly as typed, including any edit made after choosing the attribute.
    cattribtorelation(chosentext(*attrib), Relation->text().toStdString());
}

}  // namespace gravlin
