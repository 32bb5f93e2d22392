// The set-value dialogs: one look (node colour, size or shape, label colour,
// size or placement, rim colour, line width) for the chosen nodes or lines,
// optionally kept as the default for new ones. Each shows the current global
// when activated; OK applies it.
#pragma once

#include <QDialog>
#include <initializer_list>

#include "network/canvas.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace gravlin {

class tcolorlist;

// A titled group of radio buttons in column, the one at checked pressed; the
// group numbers its buttons from 0 in the order given.
QButtonGroup* addradiogroup(QWidget& parent, QBoxLayout& column, const char* name,
                            const char* title, std::initializer_list<const char*> items,
                            int checked);

// The frame every set-value dialog shares: its control above, "Set as default"
// and OK below. OK applies; a modal dialog then closes, a modeless one stays
// unless told to close.
class tsetvaluedlg : public QDialog {
    Q_OBJECT

public:
    QCheckBox* SetAsDefault = nullptr;  // "Set as default"
    QPushButton* BitBtn1 = nullptr;     // OK

    // The current global into the control.
    virtual void FormActivate() = 0;
    // The control's value into the global and the targets; throws on a value that
    // is no integer, changing nothing.
    virtual void apply() = 0;
    void BitBtn1Click();

protected:
    tsetvaluedlg(QWidget* parent, const char* caption);
    // Adds the last parts: "Set as default" (when withdefault) and the button
    // row.
    void finish(bool withdefault = true);
    bool closeafterok = false;
    QBoxLayout* column() const { return column_; }
    QBoxLayout* buttonrow() const { return buttons_; }

private:
    QBoxLayout* column_ = nullptr;
    QBoxLayout* buttons_ = nullptr;
};

// A set-value dialog over the colour list, whose "Default" entry shows the
// global.
class tsetcolordlg : public tsetvaluedlg {
    Q_OBJECT

public:
    tcolorlist* ColorListBox1 = nullptr;
    void FormActivate() override;
    void apply() override;

protected:
    tsetcolordlg(QWidget* parent, const char* caption, const TColor& global,
                 void (*set)(TColor, bool));

private:
    const TColor& global_;
    void (*set_)(TColor, bool);
};

class TAskNodeColor : public tsetcolordlg {
    Q_OBJECT

public:
    explicit TAskNodeColor(QWidget* parent = nullptr);
};

class TAskLabelColor : public tsetcolordlg {
    Q_OBJECT

public:
    explicit TAskLabelColor(QWidget* parent = nullptr);
};

// Every available node's rim, whatever is selected.
class TAskRimColor : public tsetcolordlg {
    Q_OBJECT

public:
    explicit TAskRimColor(QWidget* parent = nullptr);
};

class TAskNodeSize : public tsetvaluedlg {
    Q_OBJECT

public:
    explicit TAskNodeSize(QWidget* parent = nullptr);
    QLineEdit* LabeledEdit1 = nullptr;  // "Size of nodes (in points):", read strictly
    void FormActivate() override;
    void apply() override;
};

// Chooses the shape; choosing applies at once, as OK does.
class TAskNodeShape : public tsetvaluedlg {
    Q_OBJECT

public:
    explicit TAskNodeShape(QWidget* parent = nullptr);
    QComboBox* ComboBox1 = nullptr;  // "Shape of nodes:", index = shape code
    void FormActivate() override;
    void apply() override;
};

// A size in a spin box of 0..100, for labels or lines.
class tsetsizedlg : public tsetvaluedlg {
    Q_OBJECT

public:
    QSpinBox* LabeledEdit1 = nullptr;
    void FormActivate() override;
    void apply() override;

protected:
    tsetsizedlg(QWidget* parent, const char* caption, const char* prompt, const int32_t& global,
                void (*set)(int32_t, bool));

private:
    const int32_t& global_;
    void (*set_)(int32_t, bool);
};

class TAskLabelSize : public tsetsizedlg {
    Q_OBJECT

public:
    explicit TAskLabelSize(QWidget* parent = nullptr);
};

// Line widths, with an "Apply" that does what OK does but keeps the dialog
// open.
class TAskLineSize : public tsetsizedlg {
    Q_OBJECT

public:
    explicit TAskLineSize(QWidget* parent = nullptr);
    QPushButton* ApplyBtn = nullptr;
};

// Where node labels are drawn; OK sets both, writes the checked defaults and
// closes.
class TAskLabelStyle : public tsetvaluedlg {
    Q_OBJECT

public:
    explicit TAskLabelStyle(QWidget* parent = nullptr);
    QButtonGroup* RadioGroup1 = nullptr;  // "Relative to lines:"
    QButtonGroup* RadioGroup2 = nullptr;  // "When to draw:"
    QCheckBox* SetAsDefault1 = nullptr;
    QCheckBox* SetAsDefault2 = nullptr;
    void FormActivate() override;
    void apply() override;
};

}  // namespace gravlin
