// Label looks from an attribute: "Label Text", an editable table of every node's label that an
// attribute can fill, and the older "Size of Label Font", label font sizes from an attribute.
#pragma once

#include <QDialog>

#include "datasets/tgridmodel.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gravlin {

class tgridtablemodel;

class Tattriblabelstextdlg : public QDialog {
    Q_OBJECT

public:
    explicit Tattriblabelstextdlg(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;  // "Node Attribute to Use as Labels:"
    QTableView* StringGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr;        // decimals for numeric attributes, "0"
    QLineEdit* NumDecimals = nullptr;  // "For numeric vars, number of decimal places:", unread
    QPushButton* applybutton = nullptr;
    QPushButton* BitBtn3 = nullptr;  // OK
    QPushButton* BitBtn1 = nullptr;  // Cancel
    tgridmodel grid;

    // The attribute names with the first selected, and the grid refilled with the labels.
    void FormActivate();
    // Column 1 of the available nodes' rows from the chosen attribute.
    void ComboBox1Change();
    // Column 1 into the available nodes' labels; draws.
    void applybuttonClick();
    void BitBtn3Click();

private:
    tgridtablemodel* adapter_ = nullptr;
};

class Tlabelsizebyattribdlg : public QDialog {
    Q_OBJECT

public:
    explicit Tlabelsizebyattribdlg(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;
    QLineEdit* pMinSize = nullptr;  // "Minimum label size:", "4"
    QLineEdit* pMaxSize = nullptr;  // "Maximum label size:", "16"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The attribute names with the first selected; both edits rewritten as integers.
    void FormActivate();
    // The label font sizes from the chosen attribute, then closes accepted.
    void OKBtnClick();
};

}  // namespace gravlin
