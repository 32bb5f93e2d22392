// Node attributes taken as the nodes' coordinates.
#pragma once

#include "ui/layoutforms.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace gravlin {

class TAttribLayoutDlg : public tlayoutdialog {
    Q_OBJECT

public:
    explicit TAttribLayoutDlg(QWidget* parent = nullptr);

    QComboBox* xaxis = nullptr;
    QComboBox* yaxis = nullptr;
    QCheckBox* xbox = nullptr;  // "X-axis:"
    QCheckBox* ybox = nullptr;  // "Y-axis:"
    QPushButton* Button1 = nullptr;  // "Ok"
    QPushButton* Button2 = nullptr;  // "Cancel"

    // Both combos refilled with the attribute names, nothing chosen, boxes cleared.
    void updateattributes();
    // Refills only when the names changed.
    void FormPaint() override;
    void Button1Click();
};

}  // namespace gravlin
