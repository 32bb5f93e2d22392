// The symmetrize dialog: the ties made symmetric by intersection or union, as a new relation
// that the tie selector then shows alone. The batch command "sym" runs it too.
#pragma once

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gravlin {

class TMainForm;

class TSymmetrizeDlg : public QDialog {
    Q_OBJECT

public:
    // mainform (may be null) is the window whose tie selector shows the result.
    explicit TSymmetrizeDlg(TMainForm* mainform);

    QGroupBox* Method = nullptr;  // "Method of Symmetrizing"
    QRadioButton* MinimumItem = nullptr;  // item 0, "Minimum (intersection)"
    QRadioButton* MaximumItem = nullptr;  // item 1, "Maximum (union)", chosen at start
    QLineEdit* vname = nullptr;           // "Output Relation", "MaxSym"
    QPushButton* BitBtn1 = nullptr;       // OK

    // The chosen method item, 0 or 1.
    int32_t methodindex() const;
    // Chooses item index (0 Minimum, anything else Maximum), then MethodClick.
    void choosemethod(int32_t index);
    // vname takes the chosen method's name ("MinSym", "MaxSym").
    void MethodClick();
    // The available ties symmetrized into the relation named vname (symmetrizeapply), then the
    // tie selector refreshed with only that relation checked, and applied.
    void apply();
    // The same from the current relation's values (symmetrizeoldapply); called by nothing.
    void oldapply();
    // OK: apply, and the dialog closes.
    void BitBtn1Click();

private:
    void showrelation(int32_t rel);

    TMainForm* mainform_;
};

}  // namespace gravlin
