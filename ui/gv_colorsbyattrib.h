// The dialogs that give each value of a node attribute (or of a tie strength) its own colour:
// the user picks an attribute, each distinct value gets a swatch, swatches may be changed
// through the colour chooser, and Apply paints the nodes' fill, rim or label (or the lines)
// with the swatch of their value. Tcolorsbyattrib carries the mechanism, its subclasses choose
// what is listed and painted.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "network/canvas.h"
#include "network/gv_colorsbyattrib.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace gravlin {

class tswatchpanel;

class Tcolorsbyattrib : public QDialog {
    Q_OBJECT

public:
    explicit Tcolorsbyattrib(QWidget* parent = nullptr);

    QComboBox* SelectAttributeBox = nullptr;
    QCheckBox* ExtendedColors = nullptr;  // "Use extended color set"
    QPushButton* ApplyBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    tswatchpanel* ScrollBox1 = nullptr;
    tvaluegroups groups;  // the values (lablist) and their members (nodes)

    // Refills the combo and removes every swatch.
    void FormActivate();
    // The values of the chosen attribute, one swatch each (the extended set is read here).
    void SelectAttributeBoxClick();
    // Paints, redraws, and closes the dialog when it was shown modally.
    void ApplyBtnClick();
    // The swatch colours, one per value in list order.
    std::vector<TColor> swatchcolors() const;

    // Paints the members with their value's swatch; the base paints nothing.
    virtual void apply();
    // The combo's names and prompt; the base lists the attribute names.
    virtual void fillattributebox();
    // The values of the chosen combo entry; the base groups the available nodes' texts.
    virtual void getlist();

protected:
    // Swatch k's first colour: entry k of the ordinary or the extended swatch set.
    virtual TColor startcolor(int32_t k) const;
};

class TSymbolColorsByAttrib : public Tcolorsbyattrib {
    Q_OBJECT
public:
    explicit TSymbolColorsByAttrib(QWidget* parent = nullptr);
    void apply() override;
};

class Trimcolorsbyattrib : public Tcolorsbyattrib {
    Q_OBJECT
public:
    explicit Trimcolorsbyattrib(QWidget* parent = nullptr);
    void apply() override;
};

class Tlabelcolorsbyattrib : public Tcolorsbyattrib {
    Q_OBJECT
public:
    explicit Tlabelcolorsbyattrib(QWidget* parent = nullptr);
    void apply() override;
};

class TLineColorsByTieStrength : public Tcolorsbyattrib {
    Q_OBJECT
public:
    explicit TLineColorsByTieStrength(QWidget* parent = nullptr);
    void apply() override;
    // The relation names, prompt "Select Relation:".
    void fillattributebox() override;
    // The available links grouped by their weight text in the chosen relation.
    void getlist() override;
};

// The label colour dialog again, its swatches starting from the partition colours, and value
// texts that take a font colour of their own when clicked.
class Tsetlabelcolorsbyattrib : public Tcolorsbyattrib {
    Q_OBJECT
public:
    explicit Tsetlabelcolorsbyattrib(QWidget* parent = nullptr);
    void apply() override;

protected:
    TColor startcolor(int32_t k) const override;
};

}  // namespace gravlin
