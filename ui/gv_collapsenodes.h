// "Collapse Nodes by Attribute": one super-node per value of an attribute, with the ties
// between the groups aggregated by the chosen method.
#pragma once

#include "ui/dialogparts.h"

class QComboBox;
class QPushButton;

namespace gravlin {

class TCollapseNodesByAttribute : public tformdialog {
    Q_OBJECT

public:
    explicit TCollapseNodesByAttribute(QWidget* parent = nullptr);
    ~TCollapseNodesByAttribute() override;

    QComboBox* ComboBox1 = nullptr;  // "Attribute:"
    tradiogroup* Method = nullptr;   // "Sum" .. "Present/Absent", "Frequency" preset
    QPushButton* BitBtn1 = nullptr;  // "OK"

    // The combo lists the attribute names again, keeping a choice still in range.
    void FormActivate() override;
    // Collapses by the chosen attribute (nothing for "Select:") and closes.
    void run();
};

// The program's one instance (null while there is none).
extern TCollapseNodesByAttribute* CollapseNodesByAttribute;

}  // namespace gravlin
