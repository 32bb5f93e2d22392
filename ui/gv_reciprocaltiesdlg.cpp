/*
 * Builds the reciprocal-ties dialog from two identical groups: reciprocal ties in red at width 1
 * and non-reciprocal ties in blue at width 2. Each group holds a colour swatch, a colour checkbox,
 * a width spin box and a thickness checkbox. OK collects both colours and widths, with their use
 * flags, into a treciprocaloptions and passes it to applyreciprocalties.
 */
#include "ui/gv_reciprocaltiesdlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/analysiscontrols.h"
#include "ui/colorchooser.h"
#include "ui/gv_colorwidgets.h"

namespace gravlin {

namespace {

// One group's swatch, colour box, width and thickness box, laid out in a titled group.
struct tiegroup {
    // The pointers are non-owning; the group box created in makegroup owns all four widgets.
    tswatch* swatch;
    QCheckBox* colorbox;
    QSpinBox* width;
    QCheckBox* thickbox;
};

// names gives the object names in the order swatch, colour box, width, thickness box, for example
// {"StaticText1", "RecipColor", "Edit1", "RecipThick"}.
tiegroup makegroup(QDialog* dialog, QVBoxLayout* column, const QString& title, TColor color,
                   int width, const char* names[4]) {
    auto* group = new QGroupBox(title, dialog);
    auto* grid = new QGridLayout(group);
    tiegroup g{new tswatch(color, group), new QCheckBox(QStringLiteral("Line color:"), group),
               new QSpinBox(group), new QCheckBox(QStringLiteral("Line thickness:"), group)};
    g.swatch->setObjectName(names[0]);
    g.swatch->setMinimumSize(40, 20);
    g.colorbox->setObjectName(names[1]);
    g.width->setObjectName(names[2]);
    g.thickbox->setObjectName(names[3]);
    // Both boxes start checked, so by default both the colour and the width are applied.
    g.colorbox->setChecked(true);
    g.thickbox->setChecked(true);
    // setValue clamps to this range, so a width above 100 shows as 100.
    g.width->setRange(0, 100);
    g.width->setValue(width);
    grid->addWidget(g.colorbox, 0, 0);
    grid->addWidget(g.swatch, 0, 1);
    grid->addWidget(g.thickbox, 1, 0);
    grid->addWidget(g.width, 1, 1);
    column->addWidget(group);
    // Choosing a colour or a width means it is to be applied.
    QObject::connect(g.swatch, &tswatch::clicked, dialog, [dialog, g] {
        // A cancelled chooser returns nothing and leaves both the swatch and the box as they were.
        if (const std::optional<TColor> c = chooser().choose(g.swatch->color(), dialog)) {
            g.swatch->setcolor(*c);
            g.colorbox->setChecked(true);
        }
    });
    // Any change of value, typed or stepped, checks the thickness box. The box is the connection's
    // context, so the connection ends with it.
    QObject::connect(g.width, &QSpinBox::valueChanged, g.thickbox,
                     [box = g.thickbox] { box->setChecked(true); });
    return g;
}

}  // namespace

TReciprocalTiesDlg::TReciprocalTiesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ReciprocalTiesDlg");
    setWindowTitle(QStringLiteral("Highlight Reciprocal Ties"));
    auto* column = new QVBoxLayout(this);
    const char* recipnames[4] = {"StaticText1", "RecipColor", "Edit1", "RecipThick"};
    const tiegroup recip =
        makegroup(this, column, QStringLiteral("Reciprocal Ties:"), clRed, 1, recipnames);
    const char* nonrecipnames[4] = {"StaticText2", "NonRecipColor", "Edit2", "NonRecipThick"};
    const tiegroup nonrecip =
        makegroup(this, column, QStringLiteral("Non-Reciprocal Ties:"), clBlue, 2, nonrecipnames);
    // The StaticText members hold the swatches, not text labels.
    StaticText1 = recip.swatch;
    RecipColor = recip.colorbox;
    Edit1 = recip.width;
    RecipThick = recip.thickbox;
    StaticText2 = nonrecip.swatch;
    NonRecipColor = nonrecip.colorbox;
    Edit2 = nonrecip.width;
    NonRecipThick = nonrecip.thickbox;
    BitBtn1 = addokbutton(this, column, "BitBtn1", [this] { apply(); });
}

// Reads the swatch, so it returns the colour last chosen, or red as built.
TColor TReciprocalTiesDlg::recipcolor() const {
    return StaticText1->color();
}

TColor TReciprocalTiesDlg::nonrecipcolor() const {
    return StaticText2->color();
}

treciprocaloptions TReciprocalTiesDlg::options() const {
    treciprocaloptions o;
    o.recipcolor = recipcolor();
    o.userecipcolor = RecipColor->isChecked();
    o.recipwidth = Edit1->value();
    o.userecipwidth = RecipThick->isChecked();
    o.nonrecipcolor = nonrecipcolor();
    o.usenonrecipcolor = NonRecipColor->isChecked();
    o.nonrecipwidth = Edit2->value();
    o.usenonrecipwidth = NonRecipThick->isChecked();
    return o;
}

void TReciprocalTiesDlg::apply() {
    // The options are read at the moment OK is pressed.
    applyreciprocalties(options());
}

}  // namespace gravlin
