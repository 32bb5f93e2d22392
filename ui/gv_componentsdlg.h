// The components dialog: "*Components" of the available network, and whether the nodes are
// coloured and shaped by it.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace gravlin {

class TComponentsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TComponentsDlg(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* Color = nullptr;  // "Color", checked
    QCheckBox* Shape = nullptr;  // "Shape"
    QCheckBox* Size = nullptr;   // "Size", hidden and never read
    QPushButton* BitBtn1 = nullptr;  // OK

    // Stores the components and colours and shapes the nodes by them as checked.
    void BitBtn1Click();
};

}  // namespace gravlin
