// The node centrality dialog: the direction of the measures, how unreachable pairs count for
// closeness, and the measure to size the nodes by. Every measure of the chosen direction is
// computed; the measure check boxes only show what is computed.
#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace gravlin {

class tqtprogressbar;
class tradiogroup;

class TCentralityDlg : public QDialog {
    Q_OBJECT

public:
    explicit TCentralityDlg(QWidget* parent = nullptr);
    ~TCentralityDlg() override;

    QListWidget* CheckListBox1 = nullptr;  // "Measures"
    tradiogroup* pDirection = nullptr;     // "Directed versions", "Undirected versions" (1)
    tradiogroup* pInfinity = nullptr;      // "Substitute theoretical maximum (N)" (0), ...
    QComboBox* pNodeSizes = nullptr;       // "Set Node Sizes by:"
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr;        // OK

    // Checks every measure and refills pNodeSizes with the measure names, nothing chosen.
    void FormActivate();
    // Computes the centralities of the chosen direction and sizes the nodes by the named one.
    void BitBtn1Click();

private:
    std::unique_ptr<tqtprogressbar> progress_;
};

}  // namespace gravlin
