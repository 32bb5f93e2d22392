// The circle layout, ordered by an attribute or by annealing.
#pragma once

#include "ui/layoutforms.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace gravlin {

class TCircleDlg : public tlayoutdialog {
    Q_OBJECT

public:
    explicit TCircleDlg(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;          // "Order nodes by:"
    QRadioButton* AttributeBtn = nullptr;    // "Attribute", checked
    QRadioButton* OptimizationBtn = nullptr; // "Optimization (slow)"
    QPushButton* BitBtn1 = nullptr;          // "Apply", keeps the dialog open
    QPushButton* BitBtn2 = nullptr;          // "Done"

    // The attribute names, the first chosen.
    void FormActivate() override;
    // The combo is enabled exactly when "Optimization (slow)" is not checked.
    void OptimizationBtnClick();
    void BitBtn1Click();
    // An empty hook kept from the form's first design.
    void se(int32_t ego);
};

}  // namespace gravlin
