// The reciprocal ties dialog: the colour and width that reciprocated ties take and those that
// the others take, each applied only when its box is checked. Choices last between openings.
#pragma once

#include <QDialog>

#include "network/gv_analysisruns.h"
#include "ui/gv_colorwidgets.h"

class QCheckBox;
class QSpinBox;
class QPushButton;

namespace gravlin {

class TReciprocalTiesDlg : public QDialog {
    Q_OBJECT

public:
    explicit TReciprocalTiesDlg(QWidget* parent = nullptr);

    tswatch* StaticText1 = nullptr;     // reciprocal colour, clRed
    QCheckBox* RecipColor = nullptr;    // "Line color:", checked
    QSpinBox* Edit1 = nullptr;          // reciprocal width with its up-down, 1
    QCheckBox* RecipThick = nullptr;    // "Line thickness:", checked
    tswatch* StaticText2 = nullptr;     // non-reciprocal colour, clBlue
    QCheckBox* NonRecipColor = nullptr;
    QSpinBox* Edit2 = nullptr;          // 2
    QCheckBox* NonRecipThick = nullptr;
    QPushButton* BitBtn1 = nullptr;     // OK

    // The swatches' colours.
    TColor recipcolor() const;
    TColor nonrecipcolor() const;
    // The choices as apply takes them.
    treciprocaloptions options() const;
    // Colours and widths the links by reciprocity as chosen.
    void apply();
};

}  // namespace gravlin
