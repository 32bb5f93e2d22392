// The older build's node size by attribute: node sizes spread between a minimum and a maximum
// by the values of a chosen attribute.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gravlin {

class Tattribsizedlg : public QDialog {
    Q_OBJECT

public:
    explicit Tattribsizedlg(QWidget* parent = nullptr);
    ~Tattribsizedlg() override;

    QComboBox* AttributeBox = nullptr;  // the network's attributes, "Select:" until chosen
    QLineEdit* MinEdit = nullptr;       // "Minimum size:" "6"
    QLineEdit* MaxEdit = nullptr;       // "Maximum size:" "20"
    QPushButton* OKBtn = nullptr;

    // Node size "&Attribute-based" of the older build: the attributes listed again and the
    // dialog opened. True after OK.
    bool execute();

private:
    // OK: without a chosen attribute nothing happens and the dialog closes; otherwise both
    // sizes are read strictly (the conversion error keeps the dialog open), then
    // TGraph::sizebyattrib(attribute, minimum, maximum) and a redraw.
    void OKBtnClick();
};

extern Tattribsizedlg* Attribsizedlg;

}  // namespace gravlin
