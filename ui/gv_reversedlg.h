// The reverse-values dialog: the relations to turn upside down (each value w becomes
// minimum + maximum - w), chosen from a list that takes several at once.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

namespace gravlin {

class Treversedlg : public QDialog {
    Q_OBJECT

public:
    explicit Treversedlg(QWidget* parent = nullptr);
    ~Treversedlg() override;

    QListWidget* ListBox1 = nullptr;  // "Select relations to reverse:"
    QPushButton* OKBtn = nullptr;

    // The list filled with the network's relation names, none selected.
    void fill();
    // The selected entries' relation numbers (1-based), in list order.
    std::vector<int32_t> selectedrelations() const;
    // Reverse values: filled and opened; after OK the selected relations are reversed and
    // the network redrawn, after Cancel nothing changes. True after OK.
    bool execute();
};

extern Treversedlg* Reversedlg;

}  // namespace gravlin
