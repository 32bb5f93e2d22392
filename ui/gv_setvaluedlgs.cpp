/*
 * Builds the set-value dialogs on one shared frame. Each subclass adds its control to the column,
 * then finish adds the optional "Set as default" box and the OK row and hooks activation to
 * FormActivate. Activation copies the current global into the control. OK runs apply, which hands
 * the control's value and the default flag to a setter, then closes or accepts. The colour and
 * size bases hold a reference to their global and a setter pointer, so one class serves several
 * looks.
 */
#include "ui/gv_setvaluedlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>

#include "lib/uruntime.h"
#include "network/gv_setlooks.h"
#include "network/utgraph2.h"
#include "ui/formevents.h"
#include "ui/gv_colorwidgets.h"

namespace gravlin {

// Each button is checked or unchecked as it is added, so a checked value outside 0..n-1 leaves
// none pressed. A QButtonGroup is exclusive by default, so at most one stays pressed. The box and
// the group share the object name, and the group is a child of the box.
QButtonGroup* addradiogroup(QWidget& parent, QBoxLayout& column, const char* name,
                            const char* title, std::initializer_list<const char*> items,
                            int checked) {
    auto* box = new QGroupBox(QString::fromUtf8(title), &parent);
    box->setObjectName(QString::fromUtf8(name));
    auto* inner = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromUtf8(name));
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item), box);
        inner->addWidget(button);
        group->addButton(button, id);
        button->setChecked(id == checked);
        ++id;
    }
    column.addWidget(box);
    return group;
}

// ---- The shared frame
// ---------------------------------------------------------------------------

tsetvaluedlg::tsetvaluedlg(QWidget* parent, const char* caption) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(caption));
    column_ = new QVBoxLayout(this);
}

// Must run after the subclass has added its control, because widgets are appended to the column in
// call order. With withdefault false, SetAsDefault stays null, so such a dialog's apply reads its
// own boxes instead.
void tsetvaluedlg::finish(bool withdefault) {
    if (withdefault) {
        SetAsDefault = new QCheckBox(QStringLiteral("Set as default"), this);
        SetAsDefault->setObjectName("SetAsDefault");
        column_->addWidget(SetAsDefault);
    }
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    buttons_->addWidget(BitBtn1);
    column_->addLayout(buttons_);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    // Built with the dialog as its first argument and not kept. It calls FormActivate, so each
    // activation reloads the control from the global and drops any value typed but not applied.
    new tactivationwatch(this, [this] { FormActivate(); });
}

// apply runs first; if it throws, close and accept are skipped and the dialog stays open with the
// typed value. closeafterok closes even a modeless dialog. Without it, a modeless dialog stays
// open, so OK then acts as an apply.
void tsetvaluedlg::BitBtn1Click() {
    apply();
    if (closeafterok) {
        close();
    } else if (isModal()) {
        accept();
    }
}

// ---- Colours
// ----------------------------------------------------------------------------------------

tsetcolordlg::tsetcolordlg(QWidget* parent, const char* caption, const TColor& global,
                           void (*set)(TColor, bool))
    : tsetvaluedlg(parent, caption), global_(global), set_(set) {
    ColorListBox1 = new tcolorlist(this);
    ColorListBox1->setObjectName("ColorListBox1");
    column()->addWidget(ColorListBox1);
    finish();
}

// global_ is a reference, so this reads the global as it is at each activation, not as it was when
// the dialog was built.
void tsetcolordlg::FormActivate() {
    ColorListBox1->setdefaultcolor(global_);
}

void tsetcolordlg::apply() {
    set_(ColorListBox1->selected(), SetAsDefault->isChecked());
}

TAskNodeColor::TAskNodeColor(QWidget* parent)
    : tsetcolordlg(parent, "Node Color", nodecolor, setnodecolor) {}

TAskLabelColor::TAskLabelColor(QWidget* parent)
    : tsetcolordlg(parent, "Label Color", fontcolor, setlabelcolor) {}

// Like label size and label placement, this dialog is a Qt::Tool window; the flags are set before
// it is first shown.
TAskRimColor::TAskRimColor(QWidget* parent)
    : tsetcolordlg(parent, "Rim Color", noderimcolor, setrimcolor) {
    setWindowFlags(Qt::Tool);
}

// ---- Node size and shape
// ----------------------------------------------------------------------------

TAskNodeSize::TAskNodeSize(QWidget* parent) : tsetvaluedlg(parent, "Node Size") {
    column()->addWidget(new QLabel(QStringLiteral("Size of nodes (in points):"), this));
    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName("LabeledEdit1");
    column()->addWidget(LabeledEdit1);
    finish();
}

// The edit receives the number as text and apply parses it back, so an edit left unchanged writes
// the same size.
void TAskNodeSize::FormActivate() {
    LabeledEdit1->setText(QString::number(nodesize));
}

// The text is converted before setnodesize is called, so a text that fails conversion never
// reaches the setter.
void TAskNodeSize::apply() {
    setnodesize(strtoint(LabeledEdit1->text().toStdString()), SetAsDefault->isChecked());
}

TAskNodeShape::TAskNodeShape(QWidget* parent) : tsetvaluedlg(parent, "Node Shape") {
    column()->addWidget(new QLabel(QStringLiteral("Shape of nodes:"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    for (const char* name : {"nothing", "circle", "square", "uptriangle", "box", "downtriangle",
                             "circlebox", "diamond", "plus", "thing", "rounded square"})
        ComboBox1->addItem(QString::fromUtf8(name));
    column()->addWidget(ComboBox1);
    // activated fires only on a user's choice, not on the setCurrentIndex in FormActivate, so
    // showing the dialog never applies anything. Picking an entry applies at once, with the
    // default box as it is at that moment.
    connect(ComboBox1, &QComboBox::activated, this, [this] { guarded([this] { apply(); }); });
    finish();
}

void TAskNodeShape::FormActivate() {
    ComboBox1->setCurrentIndex(nodeshape);
}

// The list position is the shape code: position 1 is circle and position 10 is rounded square.
void TAskNodeShape::apply() {
    setnodeshape(tshape(ComboBox1->currentIndex()), SetAsDefault->isChecked());
}

// ---- Label and line sizes
// ---------------------------------------------------------------------------

tsetsizedlg::tsetsizedlg(QWidget* parent, const char* caption, const char* prompt,
                         const int32_t& global, void (*set)(int32_t, bool))
    : tsetvaluedlg(parent, caption), global_(global), set_(set) {
    column()->addWidget(new QLabel(QString::fromUtf8(prompt), this));
    LabeledEdit1 = new QSpinBox(this);
    LabeledEdit1->setObjectName("LabeledEdit1");
    // The spin box clamps setValue. A global of 150 shows as 100 and, on OK, writes 100; a
    // negative global shows as 0.
    LabeledEdit1->setRange(0, 100);
    column()->addWidget(LabeledEdit1);
    finish();
}

void tsetsizedlg::FormActivate() {
    LabeledEdit1->setValue(global_);
}

void tsetsizedlg::apply() {
    set_(LabeledEdit1->value(), SetAsDefault->isChecked());
}

TAskLabelSize::TAskLabelSize(QWidget* parent)
    : tsetsizedlg(parent, "Label Size", "Size of labels (in points):", fontsize, setlabelsize) {
    setWindowFlags(Qt::Tool);
}

TAskLineSize::TAskLineSize(QWidget* parent)
    : tsetsizedlg(parent, "Line Width", "Width of lines:", linksize, setlinesize) {
    // Added after finish, so it sits to the right of OK in the same row. autoDefault off keeps
    // Enter on OK. Apply calls only apply, so the dialog neither closes nor accepts.
    ApplyBtn = new QPushButton(QStringLiteral("Apply"), this);
    ApplyBtn->setObjectName("ApplyBtn");
    ApplyBtn->setAutoDefault(false);
    buttonrow()->addWidget(ApplyBtn);
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { guarded([this] { apply(); }); });
}

// ---- Label placement
// --------------------------------------------------------------------------------

TAskLabelStyle::TAskLabelStyle(QWidget* parent) : tsetvaluedlg(parent, "Placement of Node Labels") {
    setWindowFlags(Qt::Tool);
    RadioGroup1 = addradiogroup(*this, *column(), "RadioGroup1",
                                "Relative to lines:", {"On top of lines", "Underneath lines"}, 1);
    SetAsDefault1 = new QCheckBox(QStringLiteral("Set as default"), this);
    SetAsDefault1->setObjectName("SetAsDefault1");
    column()->addWidget(SetAsDefault1);
    RadioGroup2 = addradiogroup(*this, *column(), "RadioGroup2", "When to draw:",
                                {"Before node symbols", "Same time", "After node symbols"}, 1);
    SetAsDefault2 = new QCheckBox(QStringLiteral("Set as default"), this);
    SetAsDefault2->setObjectName("SetAsDefault2");
    column()->addWidget(SetAsDefault2);
    // Set before finish(false), so OK applies and then closes whether or not the dialog is modal.
    // There is no shared default box, because each group has its own.
    closeafterok = true;
    finish(false);
}

void TAskLabelStyle::FormActivate() {
    // In group 1, id 0 means on top of lines, so true checks 0 and false checks 1.
    RadioGroup1->button(nodelabelontop ? 0 : 1)->setChecked(true);
    // button returns null for an id outside 0..2; the previous choice then stays pressed.
    if (QAbstractButton* time = RadioGroup2->button(nodelabeltime)) time->setChecked(true);
}

void TAskLabelStyle::apply() {
    // checkedId gives ids in list order; for example, underneath lines with after node symbols
    // passes 1 and 2.
    setlabelstyle(RadioGroup1->checkedId(), RadioGroup2->checkedId(), SetAsDefault1->isChecked(),
                  SetAsDefault2->isChecked());
}

}  // namespace gravlin
