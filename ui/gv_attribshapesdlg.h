// "Shapes of Nodes": one shape chooser per distinct value of a node attribute, each starting at
// the class shape of its position; applying gives every available node of a value the shape
// chosen for it.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "network/gv_sizebyattrib.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace gravlin {

class TAttribShapesDlg : public QDialog {
    Q_OBJECT

public:
    explicit TAttribShapesDlg(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;  // the attribute names, "Select Attribute:"
    QScrollArea* ScrollBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Cancel", closes
    QPushButton* BitBtn2 = nullptr;  // "Apply"
    QComboBox* ComboBox2 = nullptr;  // the hidden template chooser
    // The choosers and their value labels; made as values need them and kept for reuse, so
    // only the first core.count() are shown.
    std::vector<QComboBox*> box;
    std::vector<QLabel*> boxlab;
    tvaluegroups core;  // the values and their member nodes

    // The attribute list refilled when the network's names no longer match it.
    void FormActivate();
    // Hides every chooser, groups the nodes by the chosen attribute and shows one chooser and
    // label per value, each chooser at its preset shape.
    void ComboBox1Change();
    // The shapes chosen, into the members of each value; draws.
    void BitBtn2Click();
    void ApplyButtonClick() { BitBtn2Click(); }
    void OKBtnClick();
    void CancelBtnClick() { close(); }
    // The template chooser's choice into the class shapes at its hint.
    void ComboBox2Click();

private:
    void createvars();
    void makechooser();
    std::vector<std::string> listed() const;

    QWidget* choosers_ = nullptr;  // inside ScrollBox1
};

}  // namespace gravlin
