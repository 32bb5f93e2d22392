// "CatAttribToRelation": a new relation tying every two shown nodes that share a value of a
// categorical attribute. Shown beside the main window; "Go!" may run several times.
#pragma once

#include "ui/dialogparts.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gravlin {

class TCatAttribToRelation : public tformdialog {
    Q_OBJECT

public:
    explicit TCatAttribToRelation(QWidget* parent = nullptr);
    ~TCatAttribToRelation() override;

    QComboBox* attrib = nullptr;     // "Attribute to base similarity on:"
    QLineEdit* Relation = nullptr;   // "Name of relation to create:", "Same"
    QPushButton* BitBtn1 = nullptr;  // "Go!"
    QPushButton* BitBtn2 = nullptr;  // "Quit"

    // The combo lists the attribute names again and shows "Select:".
    void FormActivate() override;
    // The relation's name becomes "Same " + the chosen attribute.
    void attribChange();
    // The relation from the chosen attribute (none for "Select:"), made current and shown.
    void run();
};

// The program's one instance (null while there is none).
extern TCatAttribToRelation* CatAttribToRelation;

}  // namespace gravlin
