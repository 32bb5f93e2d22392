// The partition palette editor: 24 numbered rows, each a clickable swatch showing the palette
// colour of its class (rows 18 to 23 show entries 0 to 5 again). The palette lasts while the
// program runs; it is not stored.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QShowEvent;

namespace gravlin {

class tswatch;

class Tpartitioncolorsdlg : public QDialog {
    Q_OBJECT

public:
    explicit Tpartitioncolorsdlg(QWidget* parent = nullptr);
    ~Tpartitioncolorsdlg() override;

    static constexpr int32_t rows = 24;
    QGroupBox* GroupBox1 = nullptr;
    std::array<QLabel*, rows> Label{};         // Label0..Label23, "k ="
    std::array<tswatch*, rows> StaticText{};   // StaticText0..StaticText23
    QPushButton* OKBtn = nullptr;

    // Numbers the rows and shows the palette.
    void FormActivate();
    // The colour chooser at palette entry k mod 18; a chosen colour goes into that entry and
    // swatch k (only the clicked swatch repaints).
    void StaticTextClick(int32_t k);

protected:
    // Centred on the screen.
    void showEvent(QShowEvent* event) override;
};

// The one made at start-up; nullptr before and after.
extern Tpartitioncolorsdlg* Partitioncolorsdlg;

// The "Partition colors" command: the dialog shown modally; after OK the nodes are coloured
// again by the current attribute when one after "ID" is current, and redrawn.
void showpartitioncolors(Tpartitioncolorsdlg& dlg);

}  // namespace gravlin
