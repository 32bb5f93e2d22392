// The older build's arrowhead sizes by tie strength: a relation ("<None>" first) and the thin
// and fat head sizes; after OK the heads of the available links scale with their weights.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gravlin {

class TArrowSizeByAttr : public QDialog {
    Q_OBJECT

public:
    explicit TArrowSizeByAttr(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;  // "<None>" and the relation names
    QLineEdit* pMinSize = nullptr;   // "8"
    QLineEdit* pMaxSize = nullptr;   // "16"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The relations, the current one chosen; without relations the error box says so.
    void FormActivate();
    // Heads by the chosen relation between the two sizes (strict integers), redraw, close.
    // Without relations nothing happens.
    void OKBtnClick();
};

}  // namespace gravlin
