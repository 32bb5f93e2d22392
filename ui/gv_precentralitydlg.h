// The PRE centrality dialog: length betweenness of every available node, its one measure,
// which starts chosen. Its direction, infinity and sizing choices are shown but change nothing.
#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace gravlin {

class tradiogroup;

class TPREcentralityDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPREcentralityDlg(QWidget* parent = nullptr);

    QListWidget* CheckListBox1 = nullptr;  // "Length Betweenness"
    tradiogroup* pDirection = nullptr;
    tradiogroup* pInfinity = nullptr;
    QComboBox* pNodeSizes = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK

    // Stores "Length Betweenness" and refreshes the node selector; with the measure not chosen,
    // says so and sets errorcode 2, which keeps the dialog open.
    void BitBtn1Click();
};

}  // namespace gravlin
