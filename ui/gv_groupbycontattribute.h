// The layout that pulls together the nodes lying close on a continuous attribute.
#pragma once

#include "ui/layoutforms.h"

class QComboBox;
class QPushButton;

namespace gravlin {

class Tgroupbycontattribute : public tlayoutdialog {
    Q_OBJECT

public:
    explicit Tgroupbycontattribute(QWidget* parent = nullptr);

    QComboBox* attrib = nullptr;     // "Continuous attribute to group by:"
    QPushButton* BitBtn1 = nullptr;  // "Go!", closes the dialog after the run
    QPushButton* BitBtn2 = nullptr;  // "Quit"

    // The attribute names, nothing chosen and "Select:" shown.
    void FormActivate() override;
    void run();
};

}  // namespace gravlin
