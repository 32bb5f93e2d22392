// "Create Random Network": an Erdos-Renyi network from a node count and a tie count, with the
// density and the average degree kept in step with whichever of the three was typed last.
#pragma once

#include "network/gv_transform.h"
#include "ui/dialogparts.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gravlin {

class Trandomgraphfrm : public tformdialog {
    Q_OBJECT

public:
    explicit Trandomgraphfrm(QWidget* parent = nullptr);
    ~Trandomgraphfrm() override;

    QComboBox* TypeOfNetwork = nullptr;  // "Erdos-Renyi"
    QLineEdit* pNumNodes = nullptr;      // "10"
    QLineEdit* pNumTies = nullptr;       // "10"
    QLineEdit* pDensity = nullptr;       // "0"
    QLineEdit* pAverageDegree = nullptr; // "0"
    tradiogroup* linktype = nullptr;     // "Type of Link:"
    QRadioButton* Undirected = nullptr;  // checked at start
    QRadioButton* Directed = nullptr;
    QPushButton* OkBtn = nullptr;

    // Which edit was typed last: 2 ties, 3 density, 4 average degree, 0 none.
    int32_t last() const { return figures_.last; }

    // last := 0.
    void FormActivate() override;
    // The figures follow the edit typed; the node count and the link type repeat the last.
    void pNumTiesChange();
    void pDensityChange();
    void pAverageDegreeChange();
    void pNumNodesChange();
    // Builds the network from the node and tie counts (a count that is no integer builds
    // nothing) and closes.
    void OkBtnClick();

private:
    // Runs the in-step arithmetic for edit and shows the texts it wrote.
    void keepinstep(int32_t edited);

    trandomfigures figures_;
};

// The program's one instance (null while there is none).
extern Trandomgraphfrm* randomgraphfrm;

}  // namespace gravlin
