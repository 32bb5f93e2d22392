// The layout that pulls together the nodes sharing a categorical attribute value.
#pragma once

#include "ui/layoutforms.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gravlin {

class TGroupByAttributeDlg : public tlayoutdialog {
    Q_OBJECT

public:
    explicit TGroupByAttributeDlg(QWidget* parent = nullptr);

    QComboBox* attrib = nullptr;         // "Attribute to group by:"
    QLineEdit* ScrunchFactor = nullptr;  // "Scrunch Factor:", "4"
    QPushButton* BitBtn1 = nullptr;      // "Go!"
    QPushButton* BitBtn2 = nullptr;      // "Quit"

    // The attribute names, nothing chosen and "Select:" shown.
    void FormActivate() override;
    void run();
};

}  // namespace gravlin
