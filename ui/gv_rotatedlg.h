// The floating move tool: rotate, shift, flip and zoom the picture, centre it or fill it.
#pragma once

#include "ui/layoutforms.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace gravlin {

class TRotateDlg : public tlayoutdialog {
    Q_OBJECT

public:
    explicit TRotateDlg(QWidget* parent = nullptr);

    QLineEdit* pdegrees = nullptr;    // "10"
    QToolButton* UpDown4Left = nullptr;   // rotates as "+"
    QToolButton* UpDown4Right = nullptr;  // rotates as "-"
    QPushButton* ApplyButton = nullptr;   // "+"
    QPushButton* PlusButton = nullptr;    // "-"
    QLineEdit* pshiftamt = nullptr;   // "10", becomes shiftstep
    QToolButton* UpDown2Up = nullptr;     // y - shiftstep
    QToolButton* UpDown2Down = nullptr;   // y + shiftstep
    QToolButton* UpDown3Left = nullptr;   // x - shiftstep
    QToolButton* UpDown3Right = nullptr;  // x + shiftstep
    QPushButton* BitBtn1 = nullptr;   // flip top to bottom
    QPushButton* BitBtn2 = nullptr;   // flip left to right
    QLineEdit* pzoomratio = nullptr;  // "0.10", becomes zoomratio
    QToolButton* UpDown1Left = nullptr;   // zoom out
    QToolButton* UpDown1Right = nullptr;  // zoom in
    QPushButton* BitBtn3 = nullptr;   // "Center"
    QPushButton* BitBtn4 = nullptr;   // "Size"

    // Rotation by +degrees ("+") and -degrees ("-").
    void ApplyButtonClick();
    void PlusButtonClick();

    // Kept from the tool's older face; no control calls them.
    void pShiftLeftButtonClick();
    void pShiftRightButtonClick();
    void pShiftUpButtonClick();
    void pShiftDownButtonClick();
    void SpeedButton6Click();
    void SpeedButton5Click();
};

}  // namespace gravlin
